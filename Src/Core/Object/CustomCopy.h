#pragma once

#include "Core/Interfaces/Forward.h"

namespace Quillax {

/// An `ICustomPropertyObject` whose clone takes the values directly, because their stored form depends on the project.
class ICustomPropertyCopy : public virtual IInterface {
public:
    /// `source` is of the same class. The described properties have been copied.
    virtual void CopyCustomPropertiesFrom(const ISerializable& source) = 0;
};

} // namespace Quillax
