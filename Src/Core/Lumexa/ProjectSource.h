#pragma once

#include "Core/Interfaces/Forward.h"

#include <cstddef>
#include <type_traits>
#include <utility>

namespace Quillax {

/// The project of an expansion, or how to find it. Only a reference to an object needs the project, and finding an
/// action's project walks up its tree: so an action hands on the way, and a text of plain variables never takes it.
class TProjectSource {
public:
    TProjectSource(std::nullptr_t = nullptr) {}
    template <class T>
    requires std::is_convertible_v<T*, IJQProject*> TProjectSource(TRef<T> project) : FProject(std::move(project)) {}

    /// Asks `owner` when first needed; `owner` must outlive the source and every copy of it.
    template <class TOwner>
    static TProjectSource Of(const TOwner& owner)
    {
        TProjectSource source;
        source.FOwner = &owner;
        source.FFind = [](const void* owner) { return static_cast<const TOwner*>(owner)->GetProject(); };
        return source;
    }

    const TRef<IJQProject>& Get() const
    {
        if (FFind)
            FProject = std::exchange(FFind, nullptr)(FOwner);
        return FProject;
    }

private:
    mutable TRef<IJQProject> FProject;
    mutable TRef<IJQProject> (*FFind)(const void* owner) = nullptr;
    const void* FOwner = nullptr;
};

} // namespace Quillax
