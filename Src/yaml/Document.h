/*
 * Holds what one YAML document consists of: the root value, its version and tag directives, and
 * the options for writing it. The shape tests and conversions ask Root, while queries and writing
 * are handed on to other classes.
 */
#pragma once

#include "yaml/Collections.h"
#include "yaml/Options.h"

namespace Quillax {

struct TYAMLVersionDirective {
    int Major = 1;
    int Minor = 2;

    static TYAMLVersionDirective YAML_1_1() { return {1, 1}; }
    static TYAMLVersionDirective YAML_1_2() { return {1, 2}; }
    QString ToString() const { return QString("%1.%2").arg(Major).arg(Minor); }
    // Both versions must be 1.1 or 1.2, in either combination; 1.3 is not even compatible with
    // itself.
    bool IsCompatible(const TYAMLVersionDirective& other) const { return IsKnown() && other.IsKnown(); }

private:
    bool IsKnown() const { return Major == 1 && (Minor == 1 || Minor == 2); }
};

struct TYAMLTagDirective {
    QString Handle;
    QString Prefix;

    QString ToString() const { return Handle + ' ' + Prefix; }
};

/// A root value with its directives and the options it is written with. Copies share the values.
struct TYAMLDocument {
    // An empty sequence rather than a null reference, since the shape tests and conversions below
    // follow Root without a check.
    TRef<TYAMLValue> Root = Create<TYAMLSequence>();
    TYAMLVersionDirective Version;
    /// The reader puts the two default ones first.
    std::vector<TYAMLTagDirective> TagDirectives;
    TYAMLEmitOptions Options;

    bool GetIsMapping() const { return Root->IsMapping(); }
    bool GetIsSequence() const { return Root->IsSequence(); }
    bool GetIsSet() const { return Root->IsSet(); }
    bool GetIsScalar() const { return Root->IsScalar(); }
    bool GetIsNull() const { return Root->IsNull(); }
    TRef<TYAMLMapping> AsMapping() const { return Root->AsMapping(); }
    TRef<TYAMLSequence> AsSequence() const { return Root->AsSequence(); }
    TRef<TYAMLSet> AsSet() const { return Root->AsSet(); }

    TRef<TYAMLSequence> Query(const QString& path) const;
    TRef<TYAMLValue> QuerySingle(const QString& path) const;
    QString ToYAMLString() const;
    void WriteToFile(const QString& fileName) const;
};

using IYAMLDocument = TYAMLDocument;

} // namespace Quillax
