// The local zone of the Windows backend: the offset in force at any date,
// from the zone's own rules for that year (the dynamic time-zone
// information), not the offset in force now.
#include <windows.h>

#include <cstdint>

#include "platform/Clock.h"
#include "platform/win32/Win32FileSystem.h"

namespace pilkor {

namespace {

// The zone's rules, read again after a minute: a run compares thousands of
// times, and a user may change the zone while the program is open.
bool ZoneRules(DYNAMIC_TIME_ZONE_INFORMATION& rules) {
    static DYNAMIC_TIME_ZONE_INFORMATION kept{};
    static ULONGLONG readAt = 0;
    static bool known = false;
    const ULONGLONG now = ::GetTickCount64();
    if (!known || now - readAt > 60'000) {
        known = ::GetDynamicTimeZoneInformation(&kept) != TIME_ZONE_ID_INVALID;
        readAt = now;
    }
    rules = kept;
    return known;
}

}  // namespace

std::int64_t HostUtcOffsetAt(std::int64_t moment) {
    DYNAMIC_TIME_ZONE_INFORMATION rules;
    if (!ZoneRules(rules)) return 0;
    const FILETIME universal = ToFileTime(moment);
    SYSTEMTIME utc;
    if (!::FileTimeToSystemTime(&universal, &utc)) return 0;
    // That year's rules (Wine has no SystemTimeToTzSpecificLocalTimeEx).
    TIME_ZONE_INFORMATION year;
    SYSTEMTIME local;
    FILETIME localTime;
    if (!::GetTimeZoneInformationForYear(utc.wYear, &rules, &year) ||
        !::SystemTimeToTzSpecificLocalTime(&year, &utc, &local) || !::SystemTimeToFileTime(&local, &localTime))
        return 0;
    return FromFileTime(localTime) - moment;
}

}  // namespace pilkor
