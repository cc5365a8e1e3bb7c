#pragma once

#ifndef _WIN32
#include <cerrno>
#include <cstring>
#include <string>
#include <sys/types.h>
#include <unistd.h>

namespace vlnoska::test {

// Within its scope a process that runs as root (a container, CI) acts on
// files as the user and group nobody (65534), so that file permissions bind
// it as they bind a user: the effective user and group are changed, and put
// back at the end of the scope (the saved user stays root). A process that is
// not root is left as it is.
class UnprivilegedScope {
public:
    static constexpr uid_t Nobody = 65534;

    UnprivilegedScope()
    {
        if (geteuid() != 0)
            return;
        if (setegid(Nobody) != 0) {
            error_ = std::string("setegid: ") + std::strerror(errno);
            return;
        }
        if (seteuid(Nobody) != 0) {
            error_ = std::string("seteuid: ") + std::strerror(errno);
            setegid(0);
            return;
        }
        dropped_ = true;
    }
    ~UnprivilegedScope()
    {
        if (dropped_) {
            // Root again: the user first, whose rights the group's change needs.
            [[maybe_unused]] const int user = seteuid(0);
            [[maybe_unused]] const int group = setegid(0);
        }
    }
    UnprivilegedScope(const UnprivilegedScope&) = delete;
    UnprivilegedScope& operator=(const UnprivilegedScope&) = delete;

    // Whether file permissions bind the process within the scope.
    bool Dropped() const { return dropped_ || (error_.empty() && geteuid() != 0); }
    const std::string& Error() const { return error_; }

private:
    bool dropped_ = false;
    std::string error_;
};

} // namespace vlnoska::test
#endif
