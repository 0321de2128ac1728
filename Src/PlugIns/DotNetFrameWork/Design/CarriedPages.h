#pragma once

// The pages of the actions that the package carries without registering them (CarriedActions.h), for a host that
// registers those.

namespace Quillax {

void RegisterCarriedPages();

// Each unit registers the pages of its carried actions.
void RegisterStrongNamePages();
void RegisterTypeLibraryPages();
void RegisterSDKToolPages();
void RegisterSandCastlePages();
void RegisterCompilerPages();
void RegisterMSBuildPages();
void RegisterNUnitPages();
void RegisterAssemblyInfoPages();
void RegisterNAntPages();
void RegisterFxCopPages();
void RegisterObfuscatorPages();
void RegisterNDocPages();
void RegisterToolOptionPages();

} // namespace Quillax
