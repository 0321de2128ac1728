#pragma once

#include "PlugIns/FileAndMiscPackage/Iterators/ItemListIterator.h"

namespace Quillax {

/// Loops over the lines of a text file.
class TReadTextFileIterator : public TItemListIterator {
    QUILLAX_CLASS(TReadTextFileIterator, TJQBaseIterator);

public:
    QString TextFileName;

protected:
    bool BeforeFirstIteration() override;
};

} // namespace Quillax
