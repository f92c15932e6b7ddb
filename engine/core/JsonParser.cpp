/*
 * Turns JSON text into a document, reading it once when all is well and up to three times when it
 * is not. A direct reader tries first and only answers yes or no. On a no, the library's parser
 * reads the text from the start through a depth-limited builder, which either still succeeds or
 * supplies the error message and its byte. Only after that second failure are the line counted and
 * the path recovered by one more reading. The readers count levels alike, the outermost array or
 * object being level 1, so they agree on which bracket goes too deep.
 */
#include "engine/core/JsonParser.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>
#include "engine/core/StdCompat.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// The library prefixes its messages with an internal id ("[json.exception.parse_error.101] "); the
// readable part is what follows.
std::string WithoutExceptionId(std::string_view what) {
    // A message without the prefix, or without the closing bracket and space, is passed on whole.
    const size_t end = what.find("] ");
    if (what.starts_with("[json.exception.") && end != std::string_view::npos)
        return std::string(what.substr(end + 2));
    return std::string(what);
}

int LineOfByte(std::string_view text, size_t byte) {
    int line = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) line += text[i] == '\n';
    return line;
}

// The byte of the first bracket that opens a level past `maxDepth` (strings skipped).
size_t ByteWhereDepthExceeds(std::string_view text, int maxDepth) {
    // With a limit of 1, "[[1]]" gives byte 1, the second bracket. The text up to that bracket has
    // already been accepted by the parser, so counting openings against closings is enough here.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Steps over the escaped character too, so that an escaped quote does not end the
                // string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

// Reads the common case directly: well-formed JSON in UTF-8 with numbers that fit their type.
// It builds the very document the library's parser builds (the later of two equal keys wins,
// non-negative integers are unsigned, the rest signed, fractions and exponents doubles) with a
// good deal less work, and a start reads a hundred files. Anything else, every error included,
// makes it give up; the library's parser then reads the text again and says what is wrong.
class DirectReader {
  public:
    DirectReader(std::string_view text, int maxDepth)
        : at_(text.data()), end_(text.data() + text.size()), maxDepth_(maxDepth) {}

    // A false may leave `out` half filled, so the caller has to reset it. Anything but white space
    // after the value is refused as well.
    bool Read(Json& out) {
        SkipSpace();
        if (!Value(out, 0)) return false;
        SkipSpace();
        return at_ == end_;
    }

  private:
    bool Value(Json& out, int depth) {
        // Covers empty text and text that ends where a value is due, before the switch looks at a
        // byte.
        if (at_ == end_) return false;
        switch (*at_) {
            case '{':
                return Object(out, depth + 1);
            case '[':
                return Array(out, depth + 1);
            case '"': {
                std::string text;
                if (!String(text)) return false;
                out = std::move(text);
                return true;
            }
            case 't':
                // The comma expression assigns the value only once the whole word has matched,
                // then yields true.
                return Word("true") && (out = true, true);
            case 'f':
                return Word("false") && (out = false, true);
            case 'n':
                return Word("null") && (out = nullptr, true);
            default:
                // Whatever starts no other value ends up here, stray punctuation and a leading
                // byte order mark included; Number refuses it for want of a digit.
                return Number(out);
        }
    }

    bool Object(Json& out, int depth) {
        // Checked before anything is built, which also bounds the recursion through Value, Object
        // and Array to `maxDepth_` levels.
        if (depth > maxDepth_) return false;
        ++at_;
        out = Json::object();
        auto& members = out.get_ref<Json::object_t&>();
        SkipSpace();
        // An empty object is accepted only here. After a comma the loop insists on a key, so
        // {"a":1,} fails at its closing brace.
        if (Take('}')) return true;
        while (true) {
            std::string key;
            SkipSpace();
            if (!String(key)) return false;
            SkipSpace();
            if (!Take(':')) return false;
            SkipSpace();
            Json value;
            if (!Value(value, depth)) return false;
            // Assigning instead of inserting makes the later of two equal keys win: {"a":1,"a":2}
            // keeps 2.
            members.insert_or_assign(std::move(key), std::move(value));
            SkipSpace();
            if (Take('}')) return true;
            if (!Take(',')) return false;
        }
    }

    bool Array(Json& out, int depth) {
        if (depth > maxDepth_) return false;
        ++at_;
        out = Json::array();
        auto& items = out.get_ref<Json::array_t&>();
        SkipSpace();
        if (Take(']')) return true;
        while (true) {
            SkipSpace();
            // The element is read straight into its place. The reference stays valid because
            // nested values grow their own arrays, and this one grows again only after the call
            // returns. A closing bracket right after a comma is no value, so it fails here.
            if (!Value(items.emplace_back(), depth)) return false;
            SkipSpace();
            if (Take(']')) return true;
            if (!Take(',')) return false;
        }
    }

    // Copies whole stretches of plain characters at once and stops only at a quote, an escape or a
    // byte that needs checking. It serves keys as well as values, so it tests for the opening
    // quote itself.
    bool String(std::string& out) {
        if (!Take('"')) return false;
        while (at_ != end_) {
            const char* run = at_;
            while (at_ != end_ && Plain(*at_)) ++at_;
            out.append(run, at_);
            // The text ended before the closing quote.
            if (at_ == end_) return false;
            const auto c = static_cast<unsigned char>(*at_);
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c == '\\') {
                // Control characters also reach the Utf8 branch below, which refuses them because
                // they are no valid lead byte.
                if (!Escape(out)) return false;
            } else if (!Utf8(out)) {
                return false;
            }
        }
        return false;
    }

    // A character that stands for itself inside a string: printable ASCII but the quote and the
    // backslash. Control characters are errors; other bytes are UTF-8 sequences.
    static bool Plain(char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x20 && u < 0x80 && c != '"' && c != '\\';
    }

    // One escape after its backslash, into UTF-8.
    bool Escape(std::string& out) {
        ++at_;
        if (at_ == end_) return false;
        const char c = *at_++;
        switch (c) {
            case '"':
            case '\\':
            case '/':
                out += c;
                return true;
            case 'b':
                out += '\b';
                return true;
            case 'f':
                out += '\f';
                return true;
            case 'n':
                out += '\n';
                return true;
            case 'r':
                out += '\r';
                return true;
            case 't':
                out += '\t';
                return true;
            case 'u':
                break;
            default:
                return false;
        }
        uint32_t code = 0;
        if (!Hex4(code)) return false;
        // A low surrogate may only follow a high one, so one standing alone is an error.
        if (code >= 0xDC00 && code <= 0xDFFF) return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            uint32_t low = 0;
            // A high surrogate needs a second escape with a low one right behind it. D83D and DE00
            // combine to 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            if (!Take('\\') || !Take('u') || !Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(code, out);
        return true;
    }

    // Shifts four digits into `code`, which the caller must have set to 0: 00e9 gives 0xE9. On
    // failure the position may already have moved, which does no harm since the whole reading is
    // then given up.
    bool Hex4(uint32_t& code) {
        if (end_ - at_ < 4) return false;
        for (int i = 0; i < 4; ++i) {
            const char c = *at_++;
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) return false;
            code = code << 4 | static_cast<uint32_t>(digit);
        }
        return true;
    }

    // The first byte carries the length mark and the top bits, each further byte six more bits.
    // 0xE9 becomes C3 A9, and 0x1F600 becomes F0 9F 98 80.
    static void AppendUtf8(uint32_t code, std::string& out) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | code >> 6);
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | code >> 12);
            out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | code >> 18);
            out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // One well-formed UTF-8 sequence of two to four bytes (no overlong forms, no surrogates,
    // nothing past U+10FFFF), copied as it is.
    bool Utf8(std::string& out) {
        const auto lead = static_cast<unsigned char>(*at_);
        int length = 0;
        // This range applies to the second byte only; later ones take the full 80 to BF. Raising
        // it after E0 and F0 keeps out overlong forms, lowering it after ED keeps out surrogates,
        // and lowering it after F4 ends the range at U+10FFFF.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        // Checked before the loop, so that a sequence cut off by the end of the text is not read
        // past it.
        if (end_ - at_ < length) return false;
        for (int i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(at_[i]);
            if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return false;
        }
        out.append(at_, at_ + length);
        at_ += length;
        return true;
    }

    bool Number(Json& out) {
        const char* start = at_;
        const bool negative = Take('-');
        // A leading zero stands alone: in 01 the number ends after the 0, and the caller then
        // refuses the 1 as neither separator nor end.
        if (!Take('0') && !Digits()) return false;
        bool integer = true;
        if (Take('.')) {
            if (!Digits()) return false;
            integer = false;
        }
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            ++at_;
            // Takes one sign at most; the minus is tried only when there was no plus.
            if (!Take('+')) Take('-');
            if (!Digits()) return false;
            integer = false;
        }
        // The sign picks the type, and the text from `start` still includes it. So -0 is stored as
        // a signed 0, while 9223372036854775808, too large for a signed 64-bit integer, still fits
        // as unsigned.
        if (integer && negative) return Converted<Json::number_integer_t>(start, out);
        if (integer) return Converted<Json::number_unsigned_t>(start, out);
        return Converted<Json::number_float_t>(start, out);
    }

    // The number from `start` to here; false when it does not fit (the library then reads an
    // integer too long as a double, and reports a double out of range).
    template <typename T>
    bool Converted(const char* start, Json& out) {
        T value{};
        if constexpr (std::is_floating_point_v<T>) {
            const auto [end, error] = FloatFromChars(start, at_, value);
            // The conversion must use up exactly the characters the grammar accepted, otherwise
            // the value would stand for only part of the number.
            if (error != std::errc() || end != at_ || !std::isfinite(value)) return false;
        } else {
            const auto [end, error] = std::from_chars(start, at_, value);
            if (error != std::errc() || end != at_) return false;
        }
        out = value;
        return true;
    }

    // False without at least one digit, which is what refuses "1." and "1e".
    bool Digits() {
        const char* start = at_;
        while (at_ != end_ && *at_ >= '0' && *at_ <= '9') ++at_;
        return at_ != start;
    }

    bool Word(std::string_view word) {
        // The length is compared first, so the view never reaches past the end of the text.
        if (static_cast<size_t>(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word)
            return false;
        at_ += word.size();
        return true;
    }

    bool Take(char c) {
        if (at_ == end_ || *at_ != c) return false;
        ++at_;
        return true;
    }

    void SkipSpace() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
    }

    // The next unread character; it only moves forward, so a reader is good for one reading. The
    // text must outlive the reader.
    const char* at_;
    const char* end_;
    int maxDepth_;
};

// Builds the document with the library's own tree builder, but stops at the first level past the
// limit instead of growing a tree that later walks could not survive.
class BoundedTreeBuilder {
  public:
    // The false makes the library's builder report failures by its return value instead of
    // throwing.
    BoundedTreeBuilder(Json& root, int maxDepth) : tree_(root, false), maxDepth_(maxDepth) {}

    bool null() { return tree_.null(); }
    bool boolean(bool value) { return tree_.boolean(value); }
    bool number_integer(Json::number_integer_t value) { return tree_.number_integer(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return tree_.number_unsigned(value); }
    bool number_float(Json::number_float_t value, const Json::string_t& text) {
        return tree_.number_float(value, text);
    }
    bool string(Json::string_t& value) { return tree_.string(value); }
    bool binary(Json::binary_t& value) { return tree_.binary(value); }
    bool key(Json::string_t& value) { return tree_.key(value); }
    // Enter comes first, so a refused level never reaches the tree. The false it returns ends the
    // parse.
    bool start_object(std::size_t size) { return Enter() && tree_.start_object(size); }
    bool end_object() {
        --depth_;
        return tree_.end_object();
    }
    bool start_array(std::size_t size) { return Enter() && tree_.start_array(size); }
    bool end_array() {
        --depth_;
        return tree_.end_array();
    }
    template <typename Exception>
    bool parse_error(std::size_t position, const std::string& /*lastToken*/, const Exception& error) {
        // Keeps the position and text for Parse to report. A stop for depth does not come through
        // here, so the message stays empty and Parse has to ask TooDeep first.
        errorByte_ = position;
        message_ = WithoutExceptionId(error.what());
        return false;
    }

    bool TooDeep() const { return tooDeep_; }
    size_t ErrorByte() const { return errorByte_; }
    const std::string& Message() const { return message_; }

  private:
    bool Enter() {
        if (++depth_ <= maxDepth_) return true;
        tooDeep_ = true;
        return false;
    }

    nlohmann::detail::json_sax_dom_parser<Json> tree_;
    int maxDepth_;
    int depth_ = 0;
    bool tooDeep_ = false;
    size_t errorByte_ = 0;
    std::string message_;
};

// Reads the text again, keeping only where it is, to name the value a failure stopped in. Runs only
// after a failure, so a good file is read once.
class PathTracker {
  public:
    explicit PathTracker(int maxDepth) : maxDepth_(maxDepth) {}

    bool null() { return Completed(); }
    bool boolean(bool) { return Completed(); }
    bool number_integer(Json::number_integer_t) { return Completed(); }
    bool number_unsigned(Json::number_unsigned_t) { return Completed(); }
    bool number_float(Json::number_float_t, const Json::string_t&) { return Completed(); }
    bool string(Json::string_t&) { return Completed(); }
    bool binary(Json::binary_t&) { return Completed(); }
    // Keys occur only inside an object, so there is a level to write to. The key stays set until
    // its value is complete.
    bool key(Json::string_t& name) {
        levels_.back().key = name;
        levels_.back().hasKey = true;
        return true;
    }
    bool start_object(std::size_t) { return Enter(false); }
    bool end_object() { return Leave(); }
    bool start_array(std::size_t) { return Enter(true); }
    bool end_array() { return Leave(); }
    template <typename Exception>
    bool parse_error(std::size_t, const std::string&, const Exception&) {
        return false;
    }

    // JSON pointer of the value being read when the reading stopped.
    std::string Path() const {
        std::string path;
        for (const Level& level : levels_) {
            if (level.array) {
                path += "/" + std::to_string(level.index);
            } else if (level.hasKey) {
                path += "/" + Escaped(level.key);
            }
        }
        return path;
    }

  private:
    struct Level {
        bool array = false;
        size_t index = 0;
        bool hasKey = false;
        std::string key;
    };

    // In a JSON pointer the slash separates parts and the tilde starts an escape, so both are
    // replaced: a/b~c becomes a~1b~0c.
    static std::string Escaped(const std::string& key) {
        std::string out;
        for (const char c : key) {
            if (c == '~') {
                out += "~0";
            } else if (c == '/') {
                out += "~1";
            } else {
                out += c;
            }
        }
        return out;
    }

    // A value is done: an array moves on to its next index, an object waits for its next key.
    bool Completed() {
        // No open level means the outermost value itself has just ended.
        if (levels_.empty()) return true;
        Level& level = levels_.back();
        if (level.array) {
            ++level.index;
        } else {
            // With the key dropped, a failure between two members, such as a missing comma, names
            // the object and not the member before it.
            level.hasKey = false;
        }
        return true;
    }
    bool Enter(bool array) {
        // Refuses before adding the level, so the path ends at the array or object that was too
        // deep: "[[1]]" with a limit of 1 gives /0.
        if (static_cast<int>(levels_.size()) >= maxDepth_) return false;
        levels_.push_back({array, 0, false, {}});
        return true;
    }
    bool Leave() {
        levels_.pop_back();
        // The closed array or object was itself a value of the level around it, which must now
        // move on.
        return Completed();
    }

    int maxDepth_;
    std::vector<Level> levels_;
};

}  // namespace

// `failure` is written only when nothing is returned. A JSON null is a success: the result then
// holds a null document and is not empty.
std::optional<nlohmann::json> JsonParser::Parse(std::string_view text, Failure& failure, int maxDepth) {
    Json root;
    if (DirectReader(text, maxDepth).Read(root)) return root;
    // Drops what the direct reader had built before it gave up.
    root = Json();
    BoundedTreeBuilder builder(root, maxDepth);
    // This can still succeed, for instance with an integer too long for 64 bits, which becomes a
    // double.
    if (Json::sax_parse(text, &builder)) return root;

    size_t byte = builder.ErrorByte();
    if (builder.TooDeep()) {
        failure.message = "nested deeper than " + std::to_string(maxDepth) + " levels";
        // The builder records no byte when it stops for depth, so the bracket is searched for in
        // the text.
        byte = ByteWhereDepthExceeds(text, maxDepth);
    } else {
        failure.message = builder.Message();
    }
    failure.line = LineOfByte(text, byte);
    PathTracker tracker(maxDepth);
    // The result is ignored: this reading is expected to stop early, and only the levels open at
    // that point matter.
    Json::sax_parse(text, &tracker);
    failure.path = tracker.Path();
    return std::nullopt;
}

}  // namespace engine
