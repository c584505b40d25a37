/*
 * Builds Failure values. The one-argument MakeFailure takes its French description from the kind,
 * and the other takes the caller's own. The detail functions print to standard error and abort the
 * process when a Result is read the wrong way.
 */
#include "platform/Failure.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace pilkor {

namespace {
const char* StandardDescription(FailureKind kind) {
    switch (kind) {
        case FailureKind::ListFull:
            return "Mémoire insuffisante";
        case FailureKind::Interrupted:
            return "Interruption par l'utilisateur";
        case FailureKind::FileNotFound:
            return "Fichier introuvable";
        case FailureKind::PathNotFound:
            return "Chemin d'accès introuvable";
        case FailureKind::FileRefused:
            return "Fichier refusé par le disque";
        case FailureKind::OtherFailure:
            // OtherFailure, and any value outside the named kinds, falls through to the generic
            // access description below.
            break;
    }
    return "Erreur d'accès au chemin ou au fichier";
}
}  // namespace

Failure MakeFailure(FailureKind kind, std::string hostReason) {
    return Failure{kind, StandardDescription(kind), std::move(hostReason)};
}

Failure MakeFailure(FailureKind kind, std::string description, std::string hostReason) {
    return Failure{kind, std::move(description), std::move(hostReason)};
}

namespace detail {

// Prints the numeric kind (for example 76 for PathNotFound) and both texts before aborting.
void StopOnValueOfFailure(const Failure& failure) {
    std::fprintf(stderr, "Pilkor: value() of a failed Result: failure %d, \"%s\" (%s)\n", failure.Number(),
                 failure.description.c_str(), failure.hostReason.c_str());
    std::abort();
}

void StopOnFailureOfSuccess() {
    std::fputs("Pilkor: failure() of a successful Result or Status\n", stderr);
    std::abort();
}

}  // namespace detail

}  // namespace pilkor
