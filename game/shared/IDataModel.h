#pragma once

namespace game {

// What the debug tools need of the player data: forgetting it. DataModel, generated from
// content/persistence/DataModel.json, implements it.
class IDataModel {
  public:
    virtual ~IDataModel() = default;

    // Deletes every saved key (the level counters too) and returns every value to its default.
    virtual void Clear() = 0;

  protected:
    IDataModel() = default;
    IDataModel(const IDataModel&) = default;
    IDataModel& operator=(const IDataModel&) = default;
};

}  // namespace game
