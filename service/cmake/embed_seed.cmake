# Writes a C++ source holding every seed file as a raw string literal, keyed
# by its path below the seed folder.
file(GLOB_RECURSE files RELATIVE "${SEED_DIR}" "${SEED_DIR}/*.json")
list(SORT files)
set(delimiter "quillarc_seed")
set(body "")
foreach(file IN LISTS files)
  file(READ "${SEED_DIR}/${file}" text)
  string(FIND "${text}" ")${delimiter}\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${file} contains the embedding delimiter")
  endif()
  string(APPEND body "    {\"${file}\", R\"${delimiter}(${text})${delimiter}\"},\n")
endforeach()
file(WRITE "${OUTPUT}.tmp"
"#include \"seed_files.h\"\n\nnamespace quillarc::service {\n\nconst std::vector<SeedFile>& seedFiles() {\n  static const std::vector<SeedFile> files{\n${body}  };\n  return files;\n}\n\n}  // namespace quillarc::service\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
