/*
 * Scans the process's status text for its VmRSS line; stol skips the padding and stops before the
 * unit.
 */
#include "testing/process.h"

#include <fstream>
#include <string>

long ResidentKiB(pid_t pid)
{
    std::ifstream status(pid == 0 ? std::string("/proc/self/status") : "/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}
