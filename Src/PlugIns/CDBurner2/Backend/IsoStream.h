#pragma once

// An image file as it is produced by the image library, block by block, from the sources.

#include "PlugIns/CDBurner2/Backend/IsoImage.h"

namespace burn {
struct burn_source;
}

namespace Quillax {

class TIsoStream : public IImageStream {
public:
    explicit TIsoStream(TIsoImage& image);
    ~TIsoStream() override;
    TIsoStream(const TIsoStream&) = delete;
    TIsoStream& operator=(const TIsoStream&) = delete;

    int BlockSize() const override { return 2048; }
    std::int64_t TotalBlocks() const override { return FSize / 2048; }
    std::int64_t Read(char* buffer, std::int64_t size) override;

private:
    burn::burn_source* FSource = nullptr;
    std::int64_t FSize = 0;
    std::int64_t FDelivered = 0;
};

} // namespace Quillax
