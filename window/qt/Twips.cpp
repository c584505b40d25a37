#include "window/qt/Twips.h"
