#pragma once
// The host's local zone is Paris's for the life of this object. On Linux the
// program sets it itself; a Windows program cannot, and is started in it by
// its CTest entry under Wine (TZ=Europe/Paris), which StartedInParis tells.

#include <cstdlib>
#include <optional>
#include <string>

#ifndef _WIN32
#include <ctime>
#endif

namespace pilkor::testing {

inline bool StartedInParis() {
#ifdef _WIN32
    const char* zone = std::getenv("TZ");
    return zone && std::string(zone) == "Europe/Paris";
#else
    return true;
#endif
}

class InParis {
public:
    InParis() {
#ifndef _WIN32
        if (const char* zone = std::getenv("TZ")) before_ = zone;
        ::setenv("TZ", "Europe/Paris", 1);
        ::tzset();
#endif
    }
    ~InParis() {
#ifndef _WIN32
        if (before_)
            ::setenv("TZ", before_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
#endif
    }
    InParis(const InParis&) = delete;
    InParis& operator=(const InParis&) = delete;

#ifndef _WIN32
private:
    std::optional<std::string> before_;
#endif
};

}  // namespace pilkor::testing
