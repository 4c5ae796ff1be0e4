# Plants one forbidden include at a time in a small clean tree and runs the layer check on it:
# the clean tree must pass, and each planted include must fail it with its rule's message.
#   cmake -DTS_CHECK=<CheckIncludes.cmake> -DTS_WORK=<scratch folder> -P PlantedIncludes.cmake
cmake_minimum_required(VERSION 3.25)

set(root ${TS_WORK}/tree)
file(REMOVE_RECURSE ${TS_WORK})
file(WRITE ${TS_WORK}/facilities.cmake "set(TS_FACILITY_DEPS_core)\nset(TS_FACILITY_DEPS_render core)\n")

# The clean tree: every kind of include the rules allow.
file(WRITE ${root}/platform/core/Vec.h "#pragma once\n#include <vector>\n#include \"platform/core/Other.h\"\n")
file(WRITE ${root}/platform/core/Other.h "#pragma once\n#include \"platform/core/SceneSystem.h\"\n")
file(WRITE ${root}/platform/core/SceneSystem.h "#pragma once\n")
file(WRITE ${root}/platform/render/Window.h "#pragma once\n#include \"platform/render/RenderFrame.h\"\n#include \"platform/render/gl/Gl.h\"\n")
file(WRITE ${root}/platform/render/Draw.h "#pragma once\n#include \"platform/core/Vec.h\"\n")
file(WRITE ${root}/platform/render/Draw.cpp "#include <SDL.h>\n#include \"platform/render/Draw.h\"\n#include \"platform/render/Window.h\"\n")
file(WRITE ${root}/platform/render/gl/Gl.h "#pragma once\n#include <epoxy/gl.h>\n")
file(WRITE ${root}/base/Names.h "#pragma once\n#include \"platform/core/Vec.h\"\n")
file(WRITE ${root}/ui/Panel.h "#pragma once\n#include \"base/Names.h\"\n#include \"platform/render/Draw.h\"\n")
file(WRITE ${root}/game/Level.h "#pragma once\n#include <string>\n#include \"ui/Panel.h\"\n")
file(WRITE ${root}/game/Level.cpp "#include \"Level.h\"\n#include \"game/Level.h\"\n")
file(WRITE ${root}/content/Scene.cpp "#include \"game/Level.h\"\n#include \"platform/core/Vec.h\"\n")

function(run_check out_rc out_text)
  execute_process(COMMAND ${CMAKE_COMMAND} -DTS_ROOT=${root} -DTS_FACILITIES=${TS_WORK}/facilities.cmake
                          -P ${TS_CHECK}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${out_rc} ${rc} PARENT_SCOPE)
  set(${out_text} "${out}${err}" PARENT_SCOPE)
endfunction()

run_check(rc text)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the clean tree fails the check:\n${text}")
endif()

# file | include line | part of the expected message
set(cases
    "game/Bad.cpp|#include <SDL2/SDL.h>|game code includes only platform/"
    "combat/Bad.h|#include <GL/gl.h>|game code includes only platform/"
    "enemies/Bad.cpp|#include <epoxy/gl.h>|game code includes only platform/"
    "maze/Bad.cpp|#include <btBulletDynamicsCommon.h>|game code includes only platform/"
    "content/x/Bad.cpp|#include <recastnavigation/DetourCrowd.h>|game code includes only platform/"
    "services/Bad.cpp|#include <sqlite3.h>|game code includes only platform/"
    "ui/Bad.cpp|#include <nlohmann/json.hpp>|game code includes only platform/"
    "game/Bad.cpp|#include <CLI/CLI.hpp>|game code includes only platform/"
    "maze/Bad.cpp|#include \"SDL.h\"|not a file of its folder"
    "game/Bad.cpp|#include \"platform/core/detail/SceneAccess.h\"|detail and backend folders are engine-only"
    "content/Bad.cpp|#include \"platform/render/gl/Gl.h\"|detail and backend folders are engine-only"
    "enemies/Bad.cpp|#include \"platform/render/Window.h\"|an engine-only platform header"
    "game/Bad.cpp|#include \"app/GameRunner.h\"|never includes the host"
    "ui/Bad.cpp|#include \"game/Level.h\"|ui/ and services/ sit below game/"
    "services/Bad.h|#include \"game/Level.h\"|ui/ and services/ sit below game/"
    "base/Bad.h|#include \"ui/Panel.h\"|base/ includes only platform/ and base/"
    "combat/Bad.cpp|#include \"content/Scene.h\"|the game subsystems sit below content/"
    "platform/core/Bad.cpp|#include \"game/Level.h\"|the platform never includes game"
    "platform/render/Bad.h|#include \"content/Scene.h\"|the platform never includes game"
    "platform/core/Bad.cpp|#include \"platform/render/Draw.h\"|may include only the facilities it links"
    "platform/render/Bad.h|#include <SDL.h>|a public platform header includes only standard C++"
    "platform/render/Bad.h|#include \"platform/render/Window.h\"|never includes a host-only header"
    "platform/core/Bad.h|#include \"platform/core/detail/Access.h\"|never includes a detail or backend header")

set(failures 0)
foreach(c ${cases})
  string(REPLACE "|" ";" fields "${c}")
  list(GET fields 0 file)
  list(GET fields 1 line)
  list(GET fields 2 expected)
  file(WRITE ${root}/${file} "${line}\n")
  run_check(rc text)
  file(REMOVE ${root}/${file})
  string(FIND "${text}" "${expected}" at)
  if(rc EQUAL 0 OR at EQUAL -1)
    message("${file} with ${line}: expected a failure saying \"${expected}\", got (exit ${rc}):\n${text}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} planted include(s) were not caught")
endif()
