# Writes OUT, a source file defining one hash of every source file the sound synthesis is made from
# (SOURCES, a ;-list), so cached sounds are rebuilt whenever any of that code changes.
list(SORT SOURCES)
set(all "")
foreach(f ${SOURCES})
  file(SHA256 ${f} h)
  get_filename_component(name ${f} NAME)
  string(APPEND all "${name}:${h};")
endforeach()
string(SHA256 hash "${all}")
set(text "// Generated at build time from the sound synthesis sources; do not edit.\nnamespace ts {\nextern const char kSoundRecipeHash[];\nconst char kSoundRecipeHash[] = \"${hash}\";\n}  // namespace ts\n")
file(WRITE ${OUT} "${text}")
