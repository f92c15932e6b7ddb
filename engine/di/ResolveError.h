#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A collaborator that a container could not provide. The message names the
// type, the id (when there is one), the class that asked and why.
class ResolveError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
