// The start-up work beside the window's making: what it hands over is what
// loading and decoding in place give; a load that fails, or that is dropped
// while it runs, leaves nothing behind; without a thread it all happens in
// place.
#include "ui/startup.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <new>
#include <stdexcept>
#include <system_error>
#include <optional>
#include <thread>

#include <wx/imagbmp.h>

#include "dictionary/loader.h"
#include "res/resource.h"
#include "testing/dump.h"
#include "testing/many_records.h"
#include "testing/temp_dir.h"
#include "ui/dialogbuilder.h"
#include "ui/templates.h"

namespace {

const std::vector<int> kPictureIds = ui::PictureIds(tmpl::MainDialog());

class StartupWork : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // A running wxApp adds the BMP reader itself; here there is no app.
        if (wxImage::FindHandler(wxBITMAP_TYPE_BMP) == nullptr)
            wxImage::AddHandler(new wxBMPHandler);
    }
    static void TearDownTestSuite() { wxImage::CleanUpHandlers(); }
};

TEST_F(StartupWork, HandsOverTheFilesDictionaryAndTheTemplatesPictures)
{
    TempDir dir;
    const auto path = dir.Write("aaa.dat", ManyRecords(300'000));
    const CurrentDir here(dir.Path());
    ui::CStartupWork work(kPictureIds);
    const ui::DecodedPictures decoded = work.TakePictures();
    ui::LoadedDictionary loaded = work.TakeDictionary();

    EXPECT_FALSE(loaded.bFailed);
    const Dictionary inPlace = LoadDictionaryFile(path.string().c_str());
    ASSERT_NE(loaded.dictionary[19], nullptr);
    EXPECT_STREQ(loaded.dictionary[19]->szWord, "tomato");
    EXPECT_EQ(Dump(loaded.dictionary), Dump(inPlace));

    ASSERT_EQ(decoded.pictures.size(), 3u);
    for (int id : {IDB_TITLE, IDB_FOOT_LEFT, IDB_FOOT_RIGHT}) {
        ASSERT_TRUE(decoded.pictures.contains(id)) << id;
        EXPECT_TRUE(decoded.pictures.at(id).IsOk()) << id;
    }
    EXPECT_FALSE(decoded.icon.empty());
}

// Whatever ends the load, the dictionary is empty and the failure is told;
// the pictures are not held back by it.
TEST_F(StartupWork, ALoadThatFailsHandsOverAnEmptyDictionaryMarkedFailed)
{
    const std::vector<std::pair<const char*, std::function<void()>>> failures = {
        {"no memory", [] { throw std::bad_alloc(); }},
        {"no helper thread", [] { throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again)); }},
        {"anything else", [] { throw 42; }},
    };
    for (const auto& [name, fail] : failures) {
        SCOPED_TRACE(name);
        ui::CStartupWork work(kPictureIds, [&fail](std::stop_token) -> Dictionary {
            Dictionary partial;
            AddWord("tiger", "n", "t", partial);
            fail();
            return partial;
        });
        EXPECT_EQ(work.TakePictures().pictures.size(), 3u);
        const ui::LoadedDictionary loaded = work.TakeDictionary();
        EXPECT_TRUE(loaded.bFailed);
        EXPECT_TRUE(loaded.dictionary.Empty());
    }
}

// The real loader run by the work: wherever memory runs out
// (the copy of the file, the first entries, a chunk of entries well into
// the load), the failure is told and no part of the words is handed over.
TEST_F(StartupWork, RunningOutOfMemoryInTheRealLoadIsToldWithAnEmptyDictionary)
{
    TempDir dir;
    dir.Write("aaa.dat", ManyRecords(40'000));
    const CurrentDir here(dir.Path());
    // The copy refused; the run refused, and the fallback's chunks after
    // some thousand words.
    for (const std::size_t limit : {std::size_t{1} << 10, std::size_t{3} << 20}) {
        SCOPED_TRACE(limit);
        // The work's own load of "aaa.dat", with the loader's memory limited.
        ui::CStartupWork work(kPictureIds, [limit](std::stop_token stop) {
            Dictionary dictionary;
            CDictionaryLoader loader;
            loader.LimitMemory(limit);
            loader.LoadDictionary(dictionary, kDictionaryFileName, std::move(stop));
            return dictionary;
        });
        EXPECT_EQ(work.TakePictures().pictures.size(), 3u);
        const ui::LoadedDictionary loaded = work.TakeDictionary();
        EXPECT_TRUE(loaded.bFailed);
        EXPECT_TRUE(loaded.dictionary.Empty());
    }
}

// Closing the window drops the work with the load still running: the load
// is asked to stop, and the drop waits for it to notice, not for the end.
TEST_F(StartupWork, DroppedWhileLoadingAsksTheLoadToStop)
{
    std::atomic<bool> bStarted = false;
    std::atomic<bool> bStopSeen = false;
    {
        ui::CStartupWork work(kPictureIds, [&](std::stop_token stop) {
            bStarted = true;
            // Gives up after a minute, so that a stop that never comes fails
            // the test rather than hangs it.
            for (int i = 0; i < 60'000 && !stop.stop_requested(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            bStopSeen = stop.stop_requested();
            Dictionary dictionary;
            AddWord("tiger", "n", "t", dictionary);
            return dictionary;
        });
        work.TakePictures();
        while (!bStarted)
            std::this_thread::yield();
    }
    EXPECT_TRUE(bStopSeen);
}

// The loader itself ends a dropped load, whichever way it reads, and keeps
// nothing of it; the work's own load passes the stop on.
TEST_F(StartupWork, TheLoaderEndsADroppedLoadEmpty)
{
    TempDir dir;
    const std::string path = dir.Write("aaa.dat", ManyRecords(100'000)).string();
    for (const LoadStrategy strategy : {LoadStrategy::kPiecesInParallel, LoadStrategy::kOneByOne}) {
        SCOPED_TRACE(strategy == LoadStrategy::kOneByOne ? "one by one" : "pieces in parallel");
        std::stop_source stopped;
        stopped.request_stop();
        Dictionary dictionary;
        AddWord("tiger", "n", "t", dictionary);
        CDictionaryLoader loader;
        loader.SetStrategy(strategy);
        loader.LoadDictionary(dictionary, path.c_str(), stopped.get_token());
        EXPECT_TRUE(dictionary.Empty());
        // The scratch buffers hold the last word read: the load ended long
        // before the file's last record.
        EXPECT_STRNE(loader.m_szWord, "tomato") << "read to the end";
        // Not dropped: the same loader reads the whole file again.
        loader.LoadDictionary(dictionary, path.c_str(), std::stop_source().get_token());
        ASSERT_NE(dictionary[19], nullptr);
        EXPECT_STREQ(dictionary[19]->szWord, "tomato");
    }
    std::stop_source stopped;
    stopped.request_stop();
    const CurrentDir here(dir.Path());
    EXPECT_TRUE(ui::CStartupWork::LoadDictionaryFile(stopped.get_token()).Empty());
    EXPECT_FALSE(ui::CStartupWork::LoadDictionaryFile(std::stop_source().get_token()).Empty());
}

// Where no thread can be started (here: every new thread would need more
// stack than the address space has), the work runs in the constructor, on
// the caller's thread, and hands over the same.
TEST_F(StartupWork, WithoutAThreadWorksInPlace)
{
    pthread_attr_t previous;
    ASSERT_EQ(pthread_getattr_default_np(&previous), 0);
    pthread_attr_t huge;
    pthread_attr_init(&huge);
    ASSERT_EQ(pthread_attr_setstacksize(&huge, std::size_t{1} << 50), 0);
    ASSERT_EQ(pthread_setattr_default_np(&huge), 0);
    bool bCanStart = true;
    try {
        std::thread([] {}).join();
    } catch (const std::system_error&) {
        bCanStart = false;
    }

    std::thread::id loadedOn;
    std::optional<ui::CStartupWork> work;
    work.emplace(kPictureIds, [&](std::stop_token) {
        loadedOn = std::this_thread::get_id();
        Dictionary dictionary;
        AddWord("tiger", "n", "t", dictionary);
        return dictionary;
    });
    const std::thread::id afterConstruction = loadedOn;
    pthread_setattr_default_np(&previous);
    pthread_attr_destroy(&huge);
    pthread_attr_destroy(&previous);
    if (bCanStart)
        GTEST_SKIP() << "threads start here even with a stack larger than the address space";

    EXPECT_EQ(afterConstruction, std::this_thread::get_id()) << "loaded in the constructor, on this thread";
    EXPECT_EQ(work->TakePictures().pictures.size(), 3u);
    const ui::LoadedDictionary loaded = work->TakeDictionary();
    EXPECT_FALSE(loaded.bFailed);
    ASSERT_NE(loaded.dictionary[19], nullptr);
    EXPECT_STREQ(loaded.dictionary[19]->szWord, "tiger");
}

}  // namespace
