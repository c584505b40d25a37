#include "engine/CounterText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/LeadingNumber.h"

namespace pilkor {

std::string NumberText(double value) {
    char text[32];
    if (std::nearbyint(value) == value && std::fabs(value) < 1e15) {
        // The common case, once per file: integer digits without the cost of
        // a floating-point format.
        const auto end = std::to_chars(text, text + sizeof text, static_cast<long long>(value)).ptr;
        return std::string(text, end);
    }
    std::snprintf(text, sizeof text, "%.15G", value);
    return text;
}

std::string NextFoundCount(std::string_view current) {
    std::string text(1, ' ');
    text += NumberText(LeadingNumber(current) + 1);
    return text;
}

std::string NextCopiedCount(std::string_view current) {
    return NumberText(LeadingNumber(current) + 1) + " fichiers copiés";
}

std::string LeftOutStatus(int filesLeftOut, int foldersUnread) {
    std::string text = "Mise à jour terminée : ";
    if (filesLeftOut > 0 || foldersUnread == 0)
        text += std::to_string(filesLeftOut) + (filesLeftOut == 1 ? " fichier non copié" : " fichiers non copiés");
    if (filesLeftOut > 0 && foldersUnread > 0) text += ", ";
    if (foldersUnread > 0)
        text += std::to_string(foldersUnread) + (foldersUnread == 1 ? " dossier non lu" : " dossiers non lus");
    return text + ", voir la liste des fichiers copiés.";
}

std::string FolderUnreadLine(std::string_view folder, std::string_view reason) {
    return "Dossier non lu (" + std::string(reason) + ") " + std::string(folder);
}

}  // namespace pilkor
