#pragma once
// A pointer to a QObject that its Qt parent owns: the type says who deletes
// the object (the parent, never this pointer), where a raw pointer leaves the
// reader to guess. It holds the object through QPointer, so it reads null
// once the object is gone, whoever deleted it.

#include <QObject>
#include <QPointer>

#include <cassert>

namespace qm {

template <typename T>
class ParentedPtr {
public:
    ParentedPtr() = default;
    // object has its parent already, or is null.
    explicit ParentedPtr(T* object) : object_(object) { assert(object == nullptr || object->parent() != nullptr); }

    [[nodiscard]] T* get() const { return object_.data(); }
    T* operator->() const { return object_.data(); }
    T& operator*() const { return *object_; }
    // For the calls that take T* (connect, and the getters of the window).
    operator T*() const { return object_.data(); } // NOLINT(google-explicit-constructor)
    [[nodiscard]] explicit operator bool() const { return !object_.isNull(); }

private:
    QPointer<T> object_;
};

} // namespace qm
