// Data assets, and Shared<T>, the counted handle that holds them. A loaded asset lives as long as the application and
// is the same for everyone who loads it; a clone lives as long as it is held.
#pragma once

#include <string>
#include <utility>

#include "platform/common/bytes.h"
#include "platform/reflect/class.h"
#include "platform/scene/ref.h"

namespace gloam {

class Asset {
public:
    Asset() = default;
    Asset(const Asset& other) : name_(other.name_), path_(other.path_) {}
    Asset& operator=(const Asset&) = delete;
    virtual ~Asset() = default;

    // A clone keeps both; an asset made in code or written in place has neither.
    const std::string& AssetName() const { return name_; }
    const std::string& AssetPath() const { return path_; }
    const Class& GetClass() const { return Class::Get(typeid(*this)); }

    // Called once the authored fields are read. The blob is what the asset's baker stored, valid as long as the
    // application. In a circle of references other assets and templates may still be unread.
    virtual void OnLoad(ByteSpan /*blob*/) {}
    // The content check: throws DataError for what reading the fields cannot catch. Everything is loaded by now.
    virtual void Validate() const {}

private:
    friend class AnyShared;
    friend class ContentLibrary;

    std::string name_;
    std::string path_;
    int holders_ = 0;
};

// The part of a Shared that does not depend on its type.
class AnyShared {
public:
    AnyShared() = default;
    explicit AnyShared(const Asset* asset) : asset_(const_cast<Asset*>(asset)) {
        if (asset_) ++asset_->holders_;
    }
    AnyShared(const AnyShared& other) : AnyShared(other.asset_) {}
    AnyShared(AnyShared&& other) noexcept : asset_(std::exchange(other.asset_, nullptr)) {}
    AnyShared& operator=(AnyShared other) noexcept {
        std::swap(asset_, other.asset_);
        return *this;
    }
    ~AnyShared() {
        if (asset_) Release();
    }

    Asset* Target() const { return asset_; }
    explicit operator bool() const { return asset_ != nullptr; }
    friend bool operator==(const AnyShared& a, const AnyShared& b) { return a.asset_ == b.asset_; }
    friend bool operator==(const AnyShared& a, const Asset* b) { return a.asset_ == b; }

private:
    void Release();

    Asset* asset_ = nullptr;
};

namespace detail {
Asset* CloneAsset(const Asset& original);
}

// Dereferencing an empty one throws. T may be only forward-declared where the handle is stored, copied or tested.
template <class T>
class Shared : public AnyShared {
public:
    Shared() = default;
    Shared(std::nullptr_t) {}
    // Only for assets that were loaded, cloned or made by MakeAsset, such as `this` inside one.
    template <class U>
    requires std::is_convertible_v<U*, const T*> Shared(U* asset) : AnyShared(asset) {}
    template <class U>
    requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>) Shared(const Shared<U>& other)
        : AnyShared(other) {}

    T* Get() const { return static_cast<T*>(Target()); }
    T* operator->() const {
        if (!Target()) [[unlikely]]
            detail::ThrowEmptyReference(typeid(Shared));
        return Get();
    }
    T& operator*() const { return *operator->(); }

    // Empty unless the asset is a U.
    template <class U>
    Shared<U> As() const {
        return dynamic_cast<U*>(Target());
    }
    // A copy of the asset's real class, made by its copy constructor.
    Shared Clone() const { return static_cast<T*>(detail::CloneAsset(**this)); }
};

template <class T, class... Args>
Shared<T> MakeAsset(Args&&... args) {
    return new T(std::forward<Args>(args)...);
}

}  // namespace gloam
