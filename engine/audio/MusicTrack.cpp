/*
 * Turns a track's pattern text into one frequency ratio per step. Steps splits the text at
 * whitespace and hands each token that is neither a rest nor "x" to NoteRatio, which counts
 * semitones from A4 and raises 2 to a twelfth of that count. A ratio of 0 doubles as "rest" in the
 * result and "no note" inside the parser, so real notes are above 0.
 */
#include "engine/audio/MusicTrack.h"

#include <cctype>
#include <cmath>
#include <sstream>

namespace engine {

namespace {

// Semitones of a note letter above or below A in the same octave.
bool LetterOffset(char letter, int& semitones) {
    // Letters are taken in either case, so "bb2" reads like "Bb2": the first b is the note, the
    // second the flat.
    switch (std::toupper(static_cast<unsigned char>(letter))) {
        case 'C':
            semitones = -9;
            return true;
        case 'D':
            semitones = -7;
            return true;
        case 'E':
            semitones = -5;
            return true;
        case 'F':
            semitones = -4;
            return true;
        case 'G':
            semitones = -2;
            return true;
        case 'A':
            semitones = 0;
            return true;
        case 'B':
            semitones = 2;
            return true;
        default:
            return false;
    }
}

// "C3", "F#4", "Bb2": the note's frequency as a ratio to A4, or 0 when the token is no note.
float NoteRatio(const std::string& token) {
    int semitones = 0;
    if (token.size() < 2 || !LetterOffset(token[0], semitones)) return 0.f;
    size_t at = 1;
    if (token[at] == '#') {
        ++semitones;
        ++at;
    } else if (token[at] == 'b') {
        --semitones;
        ++at;
    }
    // Exactly one digit must remain, which also stops "C#" before its missing octave is read.
    if (at + 1 != token.size() || !std::isdigit(static_cast<unsigned char>(token[at]))) return 0.f;
    const int octave = token[at] - '0';
    // Octaves count from 4: "C3" gives -9 - 12 = -21 semitones, a ratio of about 0.297, so 440 Hz
    // becomes about 130.8 Hz.
    semitones += (octave - 4) * 12;
    return std::pow(2.f, static_cast<float>(semitones) / 12.f);
}

}  // namespace

bool MusicTrack::Steps(std::vector<float>& ratios, std::string& error) const {
    ratios.clear();
    std::istringstream tokens(pattern);
    std::string token;
    while (tokens >> token) {
        if (token == ".") {
            ratios.push_back(0.f);
        } else if (token == "x") {
            ratios.push_back(1.f);
        } else if (const float ratio = NoteRatio(token); ratio > 0.f) {
            ratios.push_back(ratio);
        } else {
            // Steps are counted from 1 in the message; `ratios` keeps the steps read before the
            // bad token.
            error = "step " + std::to_string(ratios.size() + 1) + " '" + token +
                    "' is neither a note (C3, F#4, Bb2), 'x' nor '.'";
            return false;
        }
    }
    if (ratios.empty()) {
        error = "the pattern has no steps";
        return false;
    }
    return true;
}

}  // namespace engine
