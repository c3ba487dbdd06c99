// The start-up work that runs beside the making of the main window: the
// pictures and the icon decoded into images, then the dictionary read from
// "aaa.dat". One thread does both, in that order, and each result is
// awaited where it is first needed: the pictures by the window's
// constructor, which cannot make its controls without them, and the
// dictionary by the first turn or meaning display, so that the window shows
// and answers while a long file still loads.
#pragma once

#include <functional>
#include <future>
#include <map>
#include <stop_token>
#include <thread>
#include <vector>

#include <wx/image.h>

#include "dictionary/dictionary.h"

namespace ui {

struct DecodedPictures {
    std::map<int, wxImage> pictures;  // by picture id
    std::vector<wxImage> icon;        // the application icon's images
};

struct LoadedDictionary {
    Dictionary dictionary;
    // The load ended by an error, such as no memory for the copy of the
    // file or for any of its entries (the loader then throws
    // std::bad_alloc rather than hand on part of the words); the dictionary
    // is then empty, as for a missing file.
    bool bFailed = false;
};

class CStartupWork {
public:
    // Reads the dictionary; stops early, with whatever it holds, once stop
    // is requested.
    using Load = std::function<Dictionary(std::stop_token stop)>;

    // "aaa.dat" of the current directory.
    static Dictionary LoadDictionaryFile(std::stop_token stop);

    // Starts the work on a thread of its own. Where no thread can be
    // started, does all of it here before returning.
    explicit CStartupWork(std::vector<int> pictureIds, Load load = LoadDictionaryFile);
    // A load still running is asked to stop and ends at its next check; its
    // dictionary is dropped with the thread.
    ~CStartupWork();
    CStartupWork(const CStartupWork&) = delete;
    CStartupWork& operator=(const CStartupWork&) = delete;

    // Each waits for its result and hands it over; once each.
    DecodedPictures TakePictures();
    LoadedDictionary TakeDictionary();

private:
    void Run(std::stop_token stop);

    std::vector<int> m_pictureIds;
    Load m_load;
    std::promise<DecodedPictures> m_picturesDone;
    std::promise<LoadedDictionary> m_dictionaryDone;
    std::future<DecodedPictures> m_pictures;
    std::future<LoadedDictionary> m_dictionary;
    // Last, so that it is joined before anything it uses goes.
    std::jthread m_thread;
};

}  // namespace ui
