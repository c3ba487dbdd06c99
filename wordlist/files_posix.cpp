// The files of a conversion on Linux and other POSIX systems.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dictionary/loader.h"
#include "wordlist/files_posix.h"

namespace fs = std::filesystem;

namespace wordlist {

namespace {

std::string Reason(int error) { return std::strerror(error); }

}  // namespace

bool PosixFiles::Read(const fs::path& path, std::string& bytes, std::string& reason)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        reason = Reason(errno);
        return false;
    }
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        close(fd);
        reason = Reason(EISDIR);
        return false;
    }
    bytes.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            reason = Reason(errno);
            close(fd);
            return false;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return true;
}

std::FILE* PosixFiles::Open(const fs::path& path) { return std::fopen(path.c_str(), "rb"); }

fs::path PosixFiles::WriteTemporary(const fs::path& target, std::string_view bytes, std::string& reason)
{
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::string name = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        reason = Reason(errno);
        return {};
    }
    std::size_t done = 0;
    int error = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (error == 0 && fsync(fd) != 0)
        error = errno;
    if (close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        unlink(name.c_str());
        reason = Reason(error);
        return {};
    }
    // mkstemp makes the file for its owner only; a word list is for anyone.
    const mode_t mask = umask(0);
    umask(mask);
    chmod(name.c_str(), 0666 & ~mask);
    return name;
}

int PosixFiles::Link(const char* from, const char* to) { return link(from, to) == 0 ? 0 : errno; }

Files::Moved PosixFiles::Move(const fs::path& temp, const fs::path& target, bool replace, std::string& reason)
{
    if (replace) {
        if (std::rename(temp.c_str(), target.c_str()) == 0)
            return Moved::Done;
        reason = Reason(errno);
        return Moved::Failed;
    }
    // A hard link is made only where no file of that name exists. A file
    // system without hard links (a FAT memory stick) gets the check and the
    // move one after the other instead.
    const int error = Link(temp.c_str(), target.c_str());
    if (error == 0) {
        unlink(temp.c_str());
        return Moved::Done;
    }
    if (error == EEXIST)
        return Moved::TargetExists;
    if (What(target) != Entry::None)  // a dangling symbolic link too
        return Moved::TargetExists;
    if (std::rename(temp.c_str(), target.c_str()) == 0)
        return Moved::Done;
    reason = Reason(errno);
    return Moved::Failed;
}

// In the installed data folder beside bin/, beside the program, or where it
// was configured to be installed.
std::vector<fs::path> PosixFiles::ShippedListPlaces()
{
    std::vector<fs::path> places;
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        places.push_back(self.parent_path().parent_path() / "share" / "yorvex" / kDictionaryFileName);
        places.push_back(self.parent_path() / kDictionaryFileName);
    }
#ifdef YORVEX_PKGDATADIR
    places.push_back(fs::path(YORVEX_PKGDATADIR) / kDictionaryFileName);
#endif
    return places;
}

Files& SystemFiles()
{
    static PosixFiles files;
    return files;
}

}  // namespace wordlist
