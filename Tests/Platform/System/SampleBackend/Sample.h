/*
 * Declares the interface that the sample backend and the loading test share.
 */
#pragma once

namespace Quillax::Test {

class ICounter {
public:
    virtual ~ICounter() = default;
    virtual int Next() = 0;
};

} // namespace Quillax::Test
