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

std::string PreviousCopiedCount(std::string_view current) {
    const double copied = LeadingNumber(current) - 1;
    return copied < 1 ? std::string(kNoFileCopied) : NumberText(copied) + " fichiers copiés";
}

std::string LeftOutStatus(int filesLeftOut) {
    const std::string count = std::to_string(filesLeftOut);
    return "Mise à jour terminée : " + count + (filesLeftOut == 1 ? " fichier non copié" : " fichiers non copiés") +
           ", voir la liste des fichiers copiés.";
}

}  // namespace pilkor
