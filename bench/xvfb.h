// A private X server for the start-up benchmark: Xvfb on a display number
// of its own choosing (-displayfd), stopped with the object.
#pragma once

#include <sys/types.h>

#include <string>

class PrivateXServer {
public:
    PrivateXServer();
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // ":N", or empty when the server could not be started.
    const std::string& Display() const { return m_strDisplay; }

private:
    pid_t m_pid = -1;
    std::string m_strDisplay;
};
