#pragma once
// The program's version and the commit it was built from: "0.1.0 (commit 1a2b3c4d5e)". The
// definition is written at build time (BuildVersion.cmake).

namespace fw {

const char* buildVersion();

}  // namespace fw
