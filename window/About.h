#pragma once
// What the About panel tells and where its links lead. The two addresses
// are build settings: cmake -DPILKOR_SITE_ADDRESS=... -DPILKOR_AUTHOR_MAIL=...

#include <string_view>

#include "window/AboutSettings.h"

namespace pilkor::about {

// The program's site, shown as the caption of Labe and opened by it.
inline constexpr std::string_view kSiteAddress = PILKOR_SITE_ADDRESS;
// The author's mail address, opened by Label10 as "mailto:" + the address.
inline constexpr std::string_view kAuthorMail = PILKOR_AUTHOR_MAIL;
// The notice of Lab(1).
inline constexpr std::string_view kNotice = "Programme gratuit, copie libre, distribué sans aucune garantie.";

}  // namespace pilkor::about
