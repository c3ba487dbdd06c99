#include "ui/startup.h"

#include <new>
#include <system_error>
#include <utility>

#include "dictionary/loader.h"
#include "toolkit/pictures.h"

namespace ui {

Dictionary CStartupWork::LoadDictionaryFile(std::stop_token stop)
{
    return ::LoadDictionaryFile(kDictionaryFileName, std::move(stop));
}

CStartupWork::CStartupWork(std::vector<int> pictureIds, Load load)
    : m_pictureIds(std::move(pictureIds)), m_load(std::move(load)), m_pictures(m_picturesDone.get_future()),
      m_dictionary(m_dictionaryDone.get_future())
{
    toolkit::PrepareDecoding();
    try {
        m_thread = std::jthread([this](std::stop_token stop) { Run(std::move(stop)); });
    } catch (const std::system_error&) {
        Run(std::stop_token());  // no thread to be had
    } catch (const std::bad_alloc&) {
        Run(std::stop_token());  // nor the memory to start one
    }
}

CStartupWork::~CStartupWork() = default;  // the thread is asked to stop and joined

DecodedPictures CStartupWork::TakePictures() { return m_pictures.get(); }

LoadedDictionary CStartupWork::TakeDictionary() { return m_dictionary.get(); }

void CStartupWork::Run(std::stop_token stop)
{
    DecodedPictures decoded;
    try {
        decoded = DecodedPictures{toolkit::DecodePictures(m_pictureIds), toolkit::DecodeAppIcon()};
    } catch (...) {
        // The window shows no pictures, as for missing ones, rather than
        // the thread ending the process.
        decoded = DecodedPictures{};
    }
    m_picturesDone.set_value(std::move(decoded));
    LoadedDictionary loaded;
    try {
        loaded.dictionary = m_load(stop);
    } catch (...) {
        // Whatever ended the load, the game plays on with no words, and the
        // window tells the player why the computer knows none.
        loaded.dictionary.Clear();
        loaded.bFailed = true;
    }
    if (!stop.stop_requested())
        m_dictionaryDone.set_value(std::move(loaded));
}

}  // namespace ui
