#pragma once

#include <memory>
#include <string>

namespace engine {

// A shared, read-only content asset (an animation controller, a material, a
// settings record) loaded by path through the content library.
template <typename T>
class Asset {
  public:
    Asset() = default;
    Asset(std::string path, std::shared_ptr<const T> value)
        : path_(std::move(path)), value_(std::move(value)) {}

    const std::string& Path() const { return path_; }
    const T* Get() const { return value_.get(); }
    const T* operator->() const { return value_.get(); }
    const T& operator*() const { return *value_; }
    explicit operator bool() const { return value_ != nullptr; }
    const std::shared_ptr<const T>& Shared() const { return value_; }

  private:
    std::string path_;
    std::shared_ptr<const T> value_;
};

}  // namespace engine
