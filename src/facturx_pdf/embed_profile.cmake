# Writes OUT, a C++ source defining srgbProfile() with the bytes of the file IN.
file(READ ${IN} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
file(WRITE ${OUT}
  "// Generated from ${IN} by embed_profile.cmake.\n"
  "#include \"facturx_pdf/srgb_profile.h\"\n"
  "namespace billing::facturx_pdf {\n"
  "namespace { constexpr char kProfile[] = {${bytes}}; }\n"
  "std::string_view srgbProfile() { return {kProfile, sizeof kProfile}; }\n"
  "}  // namespace billing::facturx_pdf\n")
