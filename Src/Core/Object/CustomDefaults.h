#pragma once

#include "Core/Interfaces/Forward.h"

namespace Quillax {

/// An `ICustomPropertyObject` whose values do not all start out empty.
class ICustomPropertyDefaults : public virtual IInterface {
public:
    /// Whether a reader that finds no value for `name` may leave a text there. The empty text then has to be stored.
    virtual bool HasDefaultText(const QString& name) const = 0;
};

} // namespace Quillax
