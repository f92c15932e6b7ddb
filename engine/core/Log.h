#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Development output: one "[Class] message" line per call. The composition root
// switches it off at start-up; `--log` keeps it on. Notices are the exception: they
// tell the player something about their own files (a save moved aside, a folder that
// cannot be written) and are written even with the log off.
class Log {
  public:
    enum class Level { Info, Warning, Error, Notice };
    using Sink = std::function<void(Level, const std::string&)>;

    static void Info(std::string_view owner, std::string_view message);
    static void Warning(std::string_view owner, std::string_view message);
    static void Error(std::string_view owner, std::string_view message);
    // A warning the player needs: always written, one line ("[owner] warning: message").
    static void Notice(std::string_view owner, std::string_view message);

    // Formats "[owner] message" without writing it.
    static std::string Format(std::string_view owner, std::string_view message);

    static void SetEnabled(bool enabled);
    static bool Enabled();

    // Replaces where lines go (stderr by default); an empty sink restores stderr.
    static void SetSink(Sink sink);

  private:
    static void Write(Level level, std::string_view owner, std::string_view message);
    static void Emit(Level level, const std::string& line);
};

}  // namespace engine
