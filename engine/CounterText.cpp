/*
 * Builds the French texts of the found and copied counters and of a run's closing status, every
 * count written through NumberText.
 */
#include "engine/CounterText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace pilkor {

std::string NumberText(double value) {
    char text[32];
    // A whole value below 1e15 fits a long long exactly and goes through to_chars; a fraction, an
    // infinity or NaN falls to "%.15G", so 2.5 gives "2.5".
    if (std::nearbyint(value) == value && std::fabs(value) < 1e15) {
        // The common case, once per file: integer digits without the cost of
        // a floating-point format.
        const auto end = std::to_chars(text, text + sizeof text, static_cast<long long>(value)).ptr;
        return std::string(text, end);
    }
    std::snprintf(text, sizeof text, "%.15G", value);
    return text;
}

std::string FoundCountText(int found) { return " " + NumberText(found); }

std::string CopiedCountText(int copied) { return copied == 0 ? std::string(kNoFileCopied) : FilesCopiedText(copied); }

std::string FilesCopiedText(int copied) {
    return NumberText(copied) + (copied > 1 ? " fichiers copiés" : " fichier copié");
}

std::string LeftOutStatus(int filesLeftOut, int foldersUnread) {
    std::string status = "Mise à jour terminée : ";
    // Files are named when some were left out or when no folder went unread, so (0, 0) reads "0
    // fichiers non copiés" and (1, 2) reads "1 fichier non copié, 2 dossiers non lus".
    if (filesLeftOut > 0 || foldersUnread == 0)
        status += std::to_string(filesLeftOut) + (filesLeftOut == 1 ? " fichier non copié" : " fichiers non copiés");
    if (filesLeftOut > 0 && foldersUnread > 0) status += ", ";
    if (foldersUnread > 0)
        status += std::to_string(foldersUnread) + (foldersUnread == 1 ? " dossier non lu" : " dossiers non lus");
    return status + ", voir la liste des fichiers copiés.";
}

}  // namespace pilkor
