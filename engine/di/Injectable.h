#pragma once

namespace engine {

class Injector;

// A class that receives its collaborators from a container. Components that
// need injection derive from it so that scenes and prefabs can inject them
// without knowing their type; plain classes may simply have the member.
//
//   void Inject(engine::Injector& in) override {
//       settings = &in.Resolve<Settings>();
//       timer = &in.Resolve<Timer>();
//   }
//
// For components it runs before OnCreate.
class Injectable {
  public:
    virtual ~Injectable() = default;
    virtual void Inject(Injector& injector) = 0;
};

}  // namespace engine
