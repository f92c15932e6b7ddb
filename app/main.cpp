/*
 * Turns the arguments, without the program name, into an application and returns its exit status;
 * a command line that does not parse prints the usage and returns 2.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto commandLine = app::CommandLine::Parse(args, error);
    if (!commandLine) {
        std::fprintf(stderr, "fistfall: %s\n\n%s", error.c_str(), app::CommandLine::Usage().c_str());
        return 2;
    }
    app::Application application(std::move(*commandLine));
    return application.Run();
}
