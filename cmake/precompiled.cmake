# SPDX-License-Identifier: GPL-3.0-or-later
# Precompiled Qt headers: most of a source's compile time is spent reading Qt's headers. GCC uses
# a precompiled header only where it was made with the same code generation flags and the same
# macros on the command line (Qt's QT_*_LIB, and QtTest's folders), so each is made once in a host
# target of its own that links nothing but Qt, and reused by every target of its kind: the
# libraries that see Qt Widgets, and the test programs by the Qt libraries they link. The
# libraries that do not see Widgets (the values, the logic, the sound files) and the build tools
# get none, so what they may include stays as it is.

# What most windows' and controls' sources include.
set(SINT_PCH_WIDGETS
  <vector> <algorithm> <memory> <array> <optional> <functional> <cmath> <map>
  <QString> <QObject> <QTimer> <QFile> <QDir> <QPointer>
  <QWindow> <QScreen> <QPainter> <QKeyEvent> <QAccessible>
  <QApplication> <QWidget> <QMainWindow> <QMdiArea> <QMdiSubWindow> <QLabel> <QPushButton>)
# The tests include QtTest's umbrella header, which brings in all of Qt Core.
set(SINT_PCH_TESTS <vector> <algorithm> <memory> <array> <optional> <functional> <cmath> <map> <QtTest>)

set(SINT_PCH_DIR ${CMAKE_BINARY_DIR}/pch)

# The libraries'.
function(sint_add_library_pch_host)
  # Written only when changed, so that configuring again rebuilds nothing.
  file(CONFIGURE OUTPUT ${SINT_PCH_DIR}/host.cpp CONTENT "// Makes the precompiled headers.\n")
  file(CONFIGURE OUTPUT ${SINT_PCH_DIR}/main.cpp CONTENT "// Makes the tests' precompiled headers.\nint main() { return 0; }\n")

  add_library(sint_pch_library STATIC ${SINT_PCH_DIR}/host.cpp)
  target_link_libraries(sint_pch_library PRIVATE Qt6::Widgets)
  target_precompile_headers(sint_pch_library PRIVATE ${SINT_PCH_WIDGETS})
  set_target_properties(sint_pch_library PROPERTIES AUTOMOC OFF)
endfunction()

# The test programs', made in the tests' folder: QtTest defines the folder of the target that
# links it as a macro, which the precompiled header then holds. QtTest's headers also depend on
# whether Qt Gui and Qt Widgets are linked, so there is one for each: for the windows' tests, and
# for those of the logic and the tables (Qt Gui through the values). The few of Qt Core alone get
# none: making one takes about as long as it saves them.
function(sint_add_test_pch_hosts)
  add_executable(sint_pch_tests_widgets ${SINT_PCH_DIR}/main.cpp)
  target_link_libraries(sint_pch_tests_widgets PRIVATE Qt6::Widgets Qt6::Test)
  target_precompile_headers(sint_pch_tests_widgets PRIVATE ${SINT_PCH_WIDGETS} ${SINT_PCH_TESTS})
  add_executable(sint_pch_tests_gui ${SINT_PCH_DIR}/main.cpp)
  target_link_libraries(sint_pch_tests_gui PRIVATE Qt6::Gui Qt6::Test)
  target_precompile_headers(sint_pch_tests_gui PRIVATE ${SINT_PCH_TESTS})
  set_target_properties(sint_pch_tests_widgets sint_pch_tests_gui PROPERTIES AUTOMOC OFF)
endfunction()

# Whether TARGET links LIBRARY, directly or through the libraries it links.
function(sint_links_transitively target library result)
  set(pending ${target})
  set(seen)
  set(found FALSE)
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    if(current STREQUAL library)
      set(found TRUE)
      break()
    endif()
    if(NOT TARGET ${current})
      continue()
    endif()
    get_target_property(aliased ${current} ALIASED_TARGET)
    if(aliased)
      list(APPEND pending ${aliased})
      continue()
    endif()
    get_target_property(imported ${current} IMPORTED)
    get_target_property(type ${current} TYPE)
    set(links)
    if(NOT imported AND NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${current} LINK_LIBRARIES)
    endif()
    get_target_property(interface_links ${current} INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS links interface_links)
      # Generator expressions aside ($<LINK_ONLY:x> is linked only, never compiled with).
      if(link AND NOT link MATCHES "^\\$<" AND NOT link MATCHES "-NOTFOUND$")
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

# Every target defined in DIR and the folders below it.
function(sint_targets_below dir result)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    sint_targets_below(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${result} ${targets} PARENT_SCOPE)
endfunction()

# Gives each target below DIR that sees Qt Widgets the precompiled headers of its kind.
function(sint_precompile_qt_headers dir)
  sint_targets_below(${dir} targets)
  foreach(target IN LISTS targets)
    if(target MATCHES "^sint_pch_")
      continue()
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      set(host sint_pch_library)
      sint_links_transitively(${target} Qt6::Widgets has_widgets)
      if(has_widgets)
        set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM ${host})
      endif()
    elseif(type STREQUAL "EXECUTABLE" AND TARGET sint_pch_tests_gui)
      # A test program of the tests' folder.
      get_target_property(host_dir sint_pch_tests_gui SOURCE_DIR)
      get_target_property(target_dir ${target} SOURCE_DIR)
      sint_links_transitively(${target} Qt6::Test has_test)
      if(NOT has_test OR NOT host_dir STREQUAL target_dir)
        continue()
      endif()
      sint_links_transitively(${target} Qt6::Widgets has_widgets)
      sint_links_transitively(${target} Qt6::Gui has_gui)
      if(has_widgets)
        set(host sint_pch_tests_widgets)
      elseif(has_gui)
        set(host sint_pch_tests_gui)
      else()
        continue()
      endif()
      set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM ${host})
      # A test includes its own moc file, which leaves the target's moc compilation empty: not
      # worth loading the precompiled header for.
      get_target_property(binary_dir ${target} BINARY_DIR)
      set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${target}
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
endfunction()

# Unity builds of the libraries of several sources: each batch reads the headers once. Programs
# are one source each (and a test's source included into a batch is taken for a header).
function(sint_unify_libraries dir)
  sint_targets_below(${dir} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "STATIC_LIBRARY" OR type STREQUAL "OBJECT_LIBRARY")
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON)
    endif()
  endforeach()
endfunction()
