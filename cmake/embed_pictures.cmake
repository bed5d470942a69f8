# Writes the vector pictures PICTURES (a ;-list of .svg files) into OUTPUT
# as the rows of a C++ table: {"<file name without .svg>", R"svg(<text>)svg"},
# Run as: cmake -DOUTPUT=... -DPICTURES=... -P embed_pictures.cmake
set(rows "// Made at build time from the program's .svg pictures; do not edit.\n")
foreach(picture ${PICTURES})
  get_filename_component(name ${picture} NAME_WE)
  file(READ ${picture} text)
  string(APPEND rows "{\"${name}\", R\"svg(${text})svg\"},\n")
endforeach()
file(WRITE ${OUTPUT}.new "${rows}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
