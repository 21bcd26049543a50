# Packs the objects listed in OBJECT_DIR/manifest.txt, in that order, into OUTPUT
# with the dat tool, each object compressed (a damaged file then fails to unpack
# instead of loading with garbled pixels). Every call repeats the password, the
# no-sort, strip and compression options: dat does not remember them between calls.
file(STRINGS ${OBJECT_DIR}/manifest.txt entries)
set(partial ${OUTPUT}.partial)
file(REMOVE ${partial})
foreach(entry IN LISTS entries)
  string(FIND "${entry}" " " split)
  string(SUBSTRING "${entry}" 0 ${split} type)
  math(EXPR start "${split} + 1")
  string(SUBSTRING "${entry}" ${start} -1 object_file)
  execute_process(
    COMMAND ${DAT_TOOL} -a -t ${type} -007 ${PASSWORD} -n0 -s1 -c1 ${partial} ${object_file}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "dat could not add ${object_file}:\n${output}")
  endif()
endforeach()
file(RENAME ${partial} ${OUTPUT})
