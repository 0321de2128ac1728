#pragma once

#include <typeinfo>

namespace Quillax {

/// `Supports` for a walk over many objects of few classes: it remembers whether the class that it was asked for last
/// lacks the interface, since a cast that fails goes through every base of the class.
template <class I>
class TSupportsCache {
public:
    template <class T>
    I* operator()(T& object)
    {
        const std::type_info& type = typeid(object);
        if (&type == FLastType && !FLastSupports)
            return nullptr;
        I* const result = dynamic_cast<I*>(&object);
        FLastType = &type;
        FLastSupports = result != nullptr;
        return result;
    }

private:
    const std::type_info* FLastType = nullptr;
    bool FLastSupports = false;
};

} // namespace Quillax
