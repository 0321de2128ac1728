#pragma once

#include "Platform/Base/Object.h"

namespace Quillax {

class IJQProject;
class TJQAction;

/// Names the action that runs an included project as its includer for as long as it lives, so that the project's
/// actions mask what the includer masks: a password that the includer hands in is a plain value in the project that
/// gets it, whose sinks would not know it for a secret.
class TIncluderOfProject {
public:
    TIncluderOfProject(const IJQProject& project, const TRef<TJQAction>& includer);
    TIncluderOfProject(const TIncluderOfProject&) = delete;
    TIncluderOfProject& operator=(const TIncluderOfProject&) = delete;
    ~TIncluderOfProject();

    /// The action that is running the project as a part of its own run, if any. From any thread.
    static TRef<TJQAction> Of(const IJQProject* project);

private:
    const IJQProject& FProject;
    TWeak<TJQAction> FOuter; ///< Whom the project had before, should it be included twice at once.
};

} // namespace Quillax
