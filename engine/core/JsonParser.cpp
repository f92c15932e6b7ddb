#include "engine/core/JsonParser.h"

#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Json = nlohmann::json;

// The library prefixes its messages with an internal id ("[json.exception.parse_error.101] "); the
// readable part is what follows.
std::string WithoutExceptionId(std::string_view what) {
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
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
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

// Builds the document with the library's own tree builder, but stops at the first level past the
// limit instead of growing a tree that later walks could not survive.
class BoundedTreeBuilder {
  public:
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
        if (levels_.empty()) return true;
        Level& level = levels_.back();
        if (level.array) {
            ++level.index;
        } else {
            level.hasKey = false;
        }
        return true;
    }
    bool Enter(bool array) {
        if (static_cast<int>(levels_.size()) >= maxDepth_) return false;
        levels_.push_back({array, 0, false, {}});
        return true;
    }
    bool Leave() {
        levels_.pop_back();
        return Completed();
    }

    int maxDepth_;
    std::vector<Level> levels_;
};

}  // namespace

std::optional<nlohmann::json> JsonParser::Parse(std::string_view text, Failure& failure, int maxDepth) {
    Json root;
    BoundedTreeBuilder builder(root, maxDepth);
    if (Json::sax_parse(text, &builder)) return root;

    size_t byte = builder.ErrorByte();
    if (builder.TooDeep()) {
        failure.message = "nested deeper than " + std::to_string(maxDepth) + " levels";
        byte = ByteWhereDepthExceeds(text, maxDepth);
    } else {
        failure.message = builder.Message();
    }
    failure.line = LineOfByte(text, byte);
    PathTracker tracker(maxDepth);
    Json::sax_parse(text, &tracker);
    failure.path = tracker.Path();
    return std::nullopt;
}

}  // namespace engine
