/*
 * Maps a stored set of TLS versions onto the network stream's set, one by one: tlsV1 with tlsV1_2
 * gives Tls10 and Tls12, without Tls11.
 */
#include "PlugIns/Internet/Ftp/Client/FtpSettings.h"

namespace Quillax {

TTlsVersions OfferedTlsVersions(TFtpTlsVersions versions)
{
    TTlsVersions offered;
    if (versions.Contains(TFtpTlsVersion::tlsV1))
        offered.Include(TTlsVersion::Tls10);
    if (versions.Contains(TFtpTlsVersion::tlsV1_1))
        offered.Include(TTlsVersion::Tls11);
    if (versions.Contains(TFtpTlsVersion::tlsV1_2) || versions.IsEmpty())
        offered.Include(TTlsVersion::Tls12);
    return offered;
}

} // namespace Quillax
