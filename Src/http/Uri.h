#pragma once

#include "Platform/Base/Object.h"

#include <QStringList>

#include <limits>
#include <vector>

namespace Quillax {

/// As written in the URI: neither side is percent-decoded.
struct TQueryParam {
    QString Name;
    QString Value;

    bool operator==(const TQueryParam&) const = default;
};

using TQueryParams = std::vector<TQueryParam>;

/// A URI held as its parts. `TUriFactory` makes one from text.
class TUriImpl : public TObject {
public:
    QString Scheme; ///< In the case in which it was written.
    QString Username;
    QString Password;
    QString Host; ///< An IPv6 address keeps its brackets.
    int Port = 0; ///< -1 when the text has none and the scheme has no default.
    QString Path; ///< Without the "/" that follows the authority.
    QString Fragment;
    TQueryParams QueryParams;

    const QString& GetOriginal() const { return FOriginal; }
    bool GetHasAuthority() const { return FHasAuthority; }
    bool GetIsEmpty() const { return Scheme.isEmpty(); }
    bool GetIsFile() const { return Scheme == u"file"; }
    bool GetIsUnc() const { return GetIsFile() && !Host.isEmpty(); }

    QString GetAbsoluteUri() const;
    QString ToString() const { return GetAbsoluteUri(); }
    QString GetAbsolutePath() const { return u'/' + Path; }
    /// A drive or UNC path comes back with its backslashes; any other path is rooted with "/".
    QString GetLocalPath() const;

    QString GetQueryString() const;
    void SetQueryString(const QString& text);

    /// Scheme, host and port. For bad text this setter and the next raise `EArgumentOutOfRangeException` and change
    /// nothing.
    QString GetBaseUriString() const;
    void SetBaseUriString(const QString& text);
    /// Path, query and fragment. The setter takes them without the leading "/".
    QString GetPathAndQuery() const;
    void SetPathAndQuery(const QString& text);

private:
    friend class TUriFactory;

    QString PortSuffix() const;
    QString QueryAndFragment() const;

    QString FOriginal;
    bool FHasAuthority = false;
};

using IUri = TUriImpl;

class TUriFactory {
public:
    static TRef<IUri> Create() { return Empty(); }
    static TRef<IUri> Empty();
    /// Also takes drive and UNC paths, as "file" URIs. Raises for bad text.
    static TRef<IUri> Parse(const QString& text);
    /// These trim the text first, and give null when it is bad.
    static TRef<IUri> TryParse(const QString& text);
    static TRef<IUri> TryParseWithError(const QString& text, QString& error);
};

/// 80 for exactly "http", 443 for exactly "https", else -1.
int GetDefaultPortForScheme(const QString& scheme);

enum class TStringSplitOptions { None, ExcludeEmpty };

/// The first `count` parts between any of the separators. The last character never splits: "a&b&" gives "a" and "b&".
QStringList Split(const QString& text, QStringView separators, TStringSplitOptions options = TStringSplitOptions::None,
                  int count = std::numeric_limits<int>::max());

/// Splits at every "&", then at the first "=". Empty parts are passed over.
TQueryParams SplitQueryString(const QString& text);

} // namespace Quillax
