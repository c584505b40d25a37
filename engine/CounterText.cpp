#include "engine/CounterText.h"

#include <cmath>
#include <cstdio>

#include "engine/UpdateEngine.h"

namespace pilkor {

std::string NumberText(double value) {
    char text[32];
    if (std::nearbyint(value) == value && std::fabs(value) < 1e15)
        std::snprintf(text, sizeof text, "%.0f", value);
    else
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

}  // namespace pilkor
