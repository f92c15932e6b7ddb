#pragma once

#include <vector>

#include "game/worlds/CombinableMeshModel.h"

namespace game {

// Level geometry that a mesh-combining step may merge into larger meshes by material.
class ICombinableMesh {
  public:
    virtual ~ICombinableMesh() = default;
    virtual bool IsCombinable() const = 0;
    virtual std::vector<CombinableMeshModel> CombinableMeshes() const = 0;
    // Called once the step has merged the meshes.
    virtual void OnPostCombine() = 0;

  protected:
    ICombinableMesh() = default;
    ICombinableMesh(const ICombinableMesh&) = default;
    ICombinableMesh& operator=(const ICombinableMesh&) = default;
};

}  // namespace game
