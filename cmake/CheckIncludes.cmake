# The include rules of the layers, checked on every build (target ts_include_check, part of the
# default build) and by a test against a small planted tree.
#
#   cmake -DTS_ROOT=<source tree> [-DTS_FACILITIES=<file>] -P CheckIncludes.cmake
#
# Layers, bottom up: the platform facilities (platform/<facility>/), the game subsystems (base/,
# then game/ maze/ combat/ enemies/ ui/ services/), content/, and the host (app/, tests/, bench/,
# fuzz/, which may include anything and are not checked).
#
# * A platform file includes only the standard library, third-party headers (in .cpp files and
#   backend folders below a facility only: a facility's public headers stay standard C++) and the
#   platform facilities its library links (TS_FACILITIES: `set(TS_FACILITY_DEPS_<f> a b)` per
#   facility, written by the build from the libraries' links). Never a game, content or host file.
# * A game-subsystem or content file includes only the standard library, the public platform
#   headers, and game files below it: base/ only itself; ui/ and services/ not game/; nothing
#   below content/ includes content/. Engine-only platform headers are off limits: anything in a
#   folder below a facility (detail/ and the backends) and the host's headers listed below.
# * Game code cannot reach those through a public header either: a public platform header that
#   game code may include never includes a host-only or detail/backend header. The few
#   engine-only headers that public headers build on (a base class, a private member's type) are
#   listed apart; game code reaches them that way but may not include them itself.
#
# Exits with an error naming every broken rule.

cmake_minimum_required(VERSION 3.25)

if(NOT TS_ROOT)
  message(FATAL_ERROR "CheckIncludes: TS_ROOT is not set")
endif()
if(TS_FACILITIES AND EXISTS "${TS_FACILITIES}")
  include("${TS_FACILITIES}")
endif()

set(game_folders base game maze combat enemies ui services content)
set(host_folders app tests bench fuzz)

# Public platform headers only the host and the engine itself use: the frame's services, the
# window and renderer, the scene systems behind the components, the store's backend.
set(engine_only_headers
    platform/ads/LocalAdsService.h
    platform/audio/SilentAudioDevice.h
    platform/core/Engine.h
    platform/core/EngineService.h
    platform/core/ObjectRegistry.h
    platform/core/SceneSystem.h
    platform/input/InputService.h
    platform/input/InputTimeline.h
    platform/navigation/NavCrowd.h
    platform/physics/PhysicsSlot.h
    platform/physics/PhysicsWorld.h
    platform/render/FrameCollector.h
    platform/render/RenderBackend.h
    platform/render/RenderFrame.h
    platform/render/RenderStats.h
    platform/render/RenderSystem.h
    platform/render/Renderer.h
    platform/render/Screenshot.h
    platform/render/Window.h
    platform/store/DataDirLock.h
    platform/store/PrefStore.h
    platform/ui/UiSystem.h)

# Engine-only headers that public headers build on: the system base class, the object registry
# behind weak handles, the crowd behind the navigation queries, the physics components' slots.
set(engine_base_headers
    platform/core/ObjectRegistry.h
    platform/core/SceneSystem.h
    platform/navigation/NavCrowd.h
    platform/physics/PhysicsSlot.h)

set(std_headers
    algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat charconv
    chrono cinttypes climits clocale cmath compare complex concepts condition_variable coroutine
    csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype
    deque exception execution filesystem format forward_list fstream functional future
    initializer_list iomanip ios iosfwd iostream istream iterator latch limits list locale map
    memory memory_resource mutex new numbers numeric optional ostream queue random ranges ratio
    regex scoped_allocator semaphore set shared_mutex source_location span sstream stack
    stdexcept stop_token streambuf string string_view syncstream system_error thread tuple
    type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant vector
    version)

# The facilities `f` may include: itself and everything its library links, transitively.
function(reachable_facilities f out)
  set(seen ${f})
  set(todo ${TS_FACILITY_DEPS_${f}})
  while(todo)
    list(POP_FRONT todo d)
    if(NOT d IN_LIST seen)
      list(APPEND seen ${d})
      list(APPEND todo ${TS_FACILITY_DEPS_${d}})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

set(globs)
foreach(top platform ${game_folders})
  list(APPEND globs ${TS_ROOT}/${top}/*.h ${TS_ROOT}/${top}/*.cpp)
endforeach()
file(GLOB_RECURSE files RELATIVE ${TS_ROOT} ${globs})
list(SORT files)

set(errors 0)
macro(broken file text)
  message("${file}: ${text}")
  math(EXPR errors "${errors} + 1")
endmacro()

foreach(file ${files})
  string(REPLACE "/" ";" parts ${file})
  list(GET parts 0 top)
  list(LENGTH parts depth)
  get_filename_component(dir ${file} DIRECTORY)
  file(STRINGS ${TS_ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include")
  if(top STREQUAL "platform")
    list(GET parts 1 facility)
    reachable_facilities(${facility} allowed)
    # A public header sits directly in the facility's folder; deeper files are its backends.
    set(public_header FALSE)
    if(depth EQUAL 3 AND file MATCHES "\\.h$")
      set(public_header TRUE)
    endif()
    # Game code reaches the public headers that are not the host's, and what those build on.
    set(game_reachable FALSE)
    if(public_header AND (NOT file IN_LIST engine_only_headers OR file IN_LIST engine_base_headers))
      set(game_reachable TRUE)
    endif()
  endif()
  foreach(line ${lines})
    if(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
      set(inc ${CMAKE_MATCH_1})
      if(inc IN_LIST std_headers)
        continue()
      endif()
      if(top STREQUAL "platform")
        if(public_header)
          broken(${file} "includes <${inc}>: a public platform header includes only standard C++ (third-party headers go into the .cpp or a backend folder)")
        endif()
      else()
        broken(${file} "includes <${inc}>: game code includes only platform/ headers and the standard library")
      endif()
      continue()
    endif()
    if(NOT line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      continue()
    endif()
    set(inc ${CMAKE_MATCH_1})
    if(NOT inc MATCHES "/")
      # A file of the same folder; anything else written this way is a third-party header.
      if(NOT EXISTS ${TS_ROOT}/${dir}/${inc})
        broken(${file} "includes \"${inc}\", which is not a file of its folder (paths are written from the source root)")
      endif()
      continue()
    endif()
    string(REPLACE "/" ";" inc_parts ${inc})
    list(GET inc_parts 0 inc_top)
    list(LENGTH inc_parts inc_depth)
    if(top STREQUAL "platform")
      if(NOT inc_top STREQUAL "platform")
        broken(${file} "includes \"${inc}\": the platform never includes game, content or host files")
        continue()
      endif()
      list(GET inc_parts 1 inc_facility)
      if(NOT inc_facility IN_LIST allowed)
        list(JOIN allowed ", " allowed_text)
        broken(${file} "includes \"${inc}\": platform/${facility} may include only the facilities it links (${allowed_text})")
      endif()
      if(game_reachable)
        if(inc_depth GREATER 3)
          broken(${file} "includes \"${inc}\": a public header game code can include never includes a detail or backend header")
        elseif(inc IN_LIST engine_only_headers AND NOT inc IN_LIST engine_base_headers)
          broken(${file} "includes \"${inc}\": a public header game code can include never includes a host-only header")
        endif()
      endif()
      continue()
    endif()
    # A game-subsystem or content file.
    if(inc_top STREQUAL "platform")
      if(inc_depth GREATER 3)
        broken(${file} "includes \"${inc}\": a facility's detail and backend folders are engine-only")
      elseif(inc IN_LIST engine_only_headers)
        broken(${file} "includes \"${inc}\": an engine-only platform header (the host's)")
      endif()
    elseif(inc_top IN_LIST host_folders)
      broken(${file} "includes \"${inc}\": game code never includes the host (${inc_top}/)")
    elseif(NOT inc_top IN_LIST game_folders)
      broken(${file} "includes \"${inc}\": not a folder of the source tree")
    elseif(top STREQUAL "base" AND NOT inc_top STREQUAL "base")
      broken(${file} "includes \"${inc}\": base/ includes only platform/ and base/")
    elseif((top STREQUAL "ui" OR top STREQUAL "services") AND inc_top STREQUAL "game")
      broken(${file} "includes \"${inc}\": ui/ and services/ sit below game/ (shared names go into base/)")
    elseif(inc_top STREQUAL "content" AND NOT top STREQUAL "content")
      broken(${file} "includes \"${inc}\": the game subsystems sit below content/")
    endif()
  endforeach()
endforeach()

if(errors GREATER 0)
  message(FATAL_ERROR "${errors} include(s) break the layer rules (cmake/CheckIncludes.cmake)")
endif()
