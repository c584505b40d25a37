#pragma once
// What the About panel tells and where its links lead: change them here.

#include <string_view>

namespace pilkor::about {

// The program's site, shown as the caption of Labe and opened by it.
inline constexpr std::string_view kSiteAddress = "https://pilkor.fr";
// The author's mail address, opened by Label10 as "mailto:" + the address.
inline constexpr std::string_view kAuthorMail = "auteur@pilkor.fr";
// The notice of Lab(1).
inline constexpr std::string_view kNotice =
    "Programme gratuit, libre de copie, distribué sans aucune garantie.";

}  // namespace pilkor::about
