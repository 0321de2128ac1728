/*
 * Encrypts and decrypts whole byte strings in one call: AES-256 in ECB mode through OpenSSL, and
 * Blowfish through nettle. AES fills a new array and pads it, while Blowfish works in place and
 * keeps the length. Each OpenSSL step of the AES path goes through one check that throws, so the
 * caller gets the full output or an exception. Both Blowfish modes run on one chain block, which
 * starts anew with each call.
 */
#include "Platform/Crypto/Backend/CryptoParts.h"

#include <nettle/blowfish.h>
#include <nettle/memxor.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <memory>
#include <span>

namespace Quillax {

namespace {

constexpr int AesKeySize = 32;
constexpr qsizetype AesPiece = 1 << 20;

const std::uint8_t* Bytes(QByteArrayView view)
{
    return reinterpret_cast<const std::uint8_t*>(view.data());
}

void Check(bool succeeded, const char* step)
{
    if (succeeded)
        return;
    const unsigned long status = ERR_get_error();
    ERR_clear_error();
    // A key of the wrong size is refused before OpenSSL sees it and so leaves no queued error; the
    // fixed key-length code stands in then.
    throw ECipherError(QString("%1 error: %2").arg(step).arg(status ? status : EVP_R_INVALID_KEY_LENGTH));
}

} // namespace

QByteArray OpenSslAes(bool encrypting, QByteArrayView key, QByteArrayView input)
{
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    Check(context && EVP_CipherInit_ex(context.get(), EVP_aes_256_ecb(), nullptr, nullptr, nullptr, encrypting),
          "BCryptOpenAlgorithmProvider");
    // The size is tested first, so OpenSSL never reads past the end of a short key. The -1 keeps
    // the direction that the first call set.
    Check(key.size() == AesKeySize && EVP_CipherInit_ex(context.get(), nullptr, nullptr, Bytes(key), nullptr, -1),
          "BCryptGenerateSymmetricKey");

    const char* step = encrypting ? "BCryptEncrypt" : "BCryptDecrypt";
    // Padding makes 15 bytes into 16 and 16 bytes into 32, so the output can outgrow the input;
    // the array is cut to its real length at the end.
    QByteArray output(input.size() + 2 * AesBlockSize, Qt::Uninitialized);
    auto* const start = reinterpret_cast<std::uint8_t*>(output.data());
    std::uint8_t* end = start;
    int count = 0;
    // OpenSSL takes the length as an int, hence the pieces. `end` moves by what was written, not
    // by what was read, since decryption holds back the last block until the final call.
    for (qsizetype done = 0; done < input.size(); done += AesPiece, end += count) {
        const int size = int(std::min(AesPiece, input.size() - done));
        Check(EVP_CipherUpdate(context.get(), end, &count, Bytes(input) + done, size), step);
    }
    // When decrypting, this strips the padding, and fails if the padding is malformed or the input
    // was no whole number of blocks.
    Check(EVP_CipherFinal_ex(context.get(), end, &count), step);
    output.truncate(end + count - start);
    return output;
}

namespace {

class TBlowfish {
public:
    explicit TBlowfish(QByteArrayView key)
    {
        if (key.size() < BLOWFISH_MIN_KEY_SIZE || key.size() > BLOWFISH_MAX_KEY_SIZE)
            throw ECipherError("Invalid Blowfish key size");
        // The result only warns of a weak key, which has to work like any other.
        blowfish_set_key(&FKey, key.size(), Bytes(key));
        // The starting vector is an encrypted block of zeros, so the key must be set before this.
        FChain = Encrypted({});
    }
    TBlowfish(const TBlowfish&) = delete;
    TBlowfish& operator=(const TBlowfish&) = delete;
    ~TBlowfish() { OPENSSL_cleanse(&FKey, sizeof FKey); }

    void Cfb8(bool encrypting, std::span<std::uint8_t> bytes)
    {
        for (std::uint8_t& byte : bytes) {
            const std::uint8_t input = byte;
            byte ^= Encrypted(FChain)[0];
            std::shift_left(FChain.begin(), FChain.end(), 1);
            // The chain takes in the ciphertext byte in both directions: the result when
            // encrypting, the saved input when decrypting.
            FChain.back() = encrypting ? byte : input;
        }
    }

    void Cbc(bool encrypting, std::span<std::uint8_t> bytes)
    {
        for (; bytes.size() >= BlockSize; bytes = bytes.subspan(BlockSize)) {
            std::uint8_t* block = bytes.data();
            const TBlock previous = FChain;
            if (encrypting) {
                memxor(block, previous.data(), BlockSize);
                blowfish_encrypt(&FKey, BlockSize, block, block);
                std::copy_n(block, BlockSize, FChain.begin());
            } else {
                // The ciphertext is the next chain value and has to be saved before the block is
                // decrypted over it.
                std::copy_n(block, BlockSize, FChain.begin());
                blowfish_decrypt(&FKey, BlockSize, block, block);
                memxor(block, previous.data(), BlockSize);
            }
        }
        // A tail shorter than a block is XORed with the encrypted chain, which is the same in both
        // directions. Of 20 bytes, 16 go through the loop and 4 through here.
        memxor(bytes.data(), Encrypted(FChain).data(), bytes.size());
    }

private:
    static constexpr std::size_t BlockSize = BLOWFISH_BLOCK_SIZE;
    using TBlock = std::array<std::uint8_t, BlockSize>;

    TBlock Encrypted(TBlock block) const
    {
        blowfish_encrypt(&FKey, BlockSize, block.data(), block.data());
        return block;
    }

    blowfish_ctx FKey;
    TBlock FChain;
};

} // namespace

QByteArray NettleBlowfish(bool encrypting, TBlowfishMode mode, QByteArrayView key, QByteArray bytes)
{
    const std::span<std::uint8_t> data(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size());
    TBlowfish cipher(key);
    if (mode == TBlowfishMode::Cfb8)
        cipher.Cfb8(encrypting, data);
    else
        cipher.Cbc(encrypting, data);
    return bytes;
}

} // namespace Quillax
