/*
 * Looks up texts by key and fills in their {NAME} tokens. Load or SetTable supplies the table,
 * SetToken the values, and Translate finds a text and passes it through Substitute. Tokens are
 * kept apart from the table, so they survive a change of table. The constructor registers the
 * instance that Current returns, and the destructor clears it.
 */
#include "engine/ui/Localization.h"

#include <cassert>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/scene/ContentLibrary.h"

namespace engine {

namespace {

Localization* current = nullptr;

bool IsTokenChar(char c) {
    // The cast matters because isalnum is undefined for negative char values, such as UTF-8 bytes
    // where char is signed.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

}  // namespace

Localization::Localization() {
    assert(!current && "only one Localization at a time");
    current = this;
}

Localization::~Localization() {
    current = nullptr;
}

Localization* Localization::Current() {
    return current;
}

bool Localization::Load(ContentLibrary& content, const std::string& path, ContentErrors& errors) {
    // The loader has to be registered before LoadAsset asks for this type.
    content.RegisterAssetLoader<LocalizationTable>("localization", LocalizationTable::Read);
    auto table = content.LoadAsset<LocalizationTable>(path, errors);
    // On failure the table already in use stays.
    if (!table) return false;
    SetTable(std::move(table));
    return true;
}

void Localization::SetTable(std::shared_ptr<const LocalizationTable> table) {
    table_ = std::move(table);
    // A new table may lack other keys, so each gap may be logged again.
    reported_.clear();
}

void Localization::SetToken(std::string_view name, std::string value) {
    tokens_[std::string(name)] = std::move(value);
}

std::string Localization::Token(std::string_view name) const {
    auto it = tokens_.find(std::string(name));
    return it == tokens_.end() ? std::string() : it->second;
}

bool Localization::HasKey(std::string_view key) const {
    return table_ && table_->Find(key);
}

std::string Localization::Translate(std::string_view key) const {
    const std::string* text = table_ ? table_->Find(key) : nullptr;
    if (!text) {
        // The insert succeeds only the first time. The prefix keeps a key and a token of the same
        // name apart.
        if (reported_.insert("key:" + std::string(key)).second) {
            Log::Warning("Localization", "no text for key '" + std::string(key) + "'");
        }
        return std::string(key);
    }
    return Substitute(*text);
}

std::string Localization::Substitute(std::string_view text) const {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') {
            out += text[i];
            continue;
        }
        size_t end = i + 1;
        while (end < text.size() && IsTokenChar(text[end])) ++end;
        // A brace that opens no well-formed token is copied alone and scanning resumes right after
        // it, so "{{A}" gives "{" followed by A's value.
        if (end == i + 1 || end >= text.size() || text[end] != '}') {
            out += text[i];
            continue;
        }
        const std::string name(text.substr(i + 1, end - i - 1));
        auto it = tokens_.find(name);
        if (it != tokens_.end()) {
            // The value is appended without being scanned, so braces inside it stay as they are.
            out += it->second;
        } else {
            if (reported_.insert("token:" + name).second) {
                Log::Warning("Localization", "token {" + name + "} has no value");
            }
            out += text.substr(i, end - i + 1);
        }
        // Stops on the closing brace; the loop's increment steps past it.
        i = end;
    }
    return out;
}

}  // namespace engine
