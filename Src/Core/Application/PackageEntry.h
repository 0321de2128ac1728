#pragma once

// The entry of an action package, written once, in `Registration.cpp` at the package's top, which registers every
// action of the package, its classes, constants and options in the order of the palette:
//
//     QUILLAX_PACKAGE(context)
//     {
//         Quillax::RegisterActions();
//         Quillax::RegisterDesign(context, "JQFile");
//     }
//
// and that of its pages and editors, once in `Design/Registration.cpp`, which calls the functions that
// `Design/Registration.h` declares, one for each family of actions:
//
//     QUILLAX_PACKAGE_DESIGN(context)
//     {
//         Quillax::RegisterDirectoriesDesign();
//     }

#include "Core/Interfaces/Packages.h"
#include "Platform/System/Backend.h"

namespace Quillax {

/// What a design library exports.
class IPackageDesign {
public:
    virtual ~IPackageDesign() = default;
    virtual void Register(IPackageLoadContext& context) = 0;
};

/// For a studio, loads `<package>.Design.so` and lets it register. Any other host never loads a widget.
inline void RegisterDesign(IPackageLoadContext& context, const QString& package)
{
    if (context.GetIsIDE())
        LoadDesign<IPackageDesign>(package).Register(context);
}

} // namespace Quillax

/// Exports "Initialize", "Finalize" and "JQRegister", whose body follows. A package with work for the first two writes
/// all three itself.
#define QUILLAX_PACKAGE(context)                                                                                       \
    extern "C" void Initialize() {}                                                                                    \
    extern "C" void Finalize() {}                                                                                      \
    extern "C" void JQRegister([[maybe_unused]] Quillax::IPackageLoadContext& context)

#define QUILLAX_PACKAGE_DESIGN(context)                                                                                \
    namespace {                                                                                                        \
    struct TPackageDesign : Quillax::IPackageDesign {                                                                  \
        void Register(Quillax::IPackageLoadContext&) override;                                                         \
    };                                                                                                                 \
    }                                                                                                                  \
    QUILLAX_EXPORT_COMPANION(Quillax::IPackageDesign, TPackageDesign);                                                 \
    void TPackageDesign::Register([[maybe_unused]] Quillax::IPackageLoadContext& context)
