# Installs the build into a fresh staging prefix and uses it as another project would: the
# example built with find_package(polyroots) (and once more with the build folder's package) and
# again with pkg-config, each run; the library's SONAME and exports; headers that need none of
# the engine's; the Python module imported from the staged dist-packages.
#   cmake -DBUILD_DIR=… -DSTAGE=… -DSOURCE_DIR=… -DLIBDIR=… -DCXX=… -DVERSION_MAJOR=…
#         [-DCXXFLAGS=… -DLDFLAGS=…] [-DPYTHON=… -DPYTHON_DIR=… -DPYTHON_ENVIRONMENT=…]
#         -P checkconsumer.cmake
# The consumers are built with the build's own compiler flags, so that a sanitized library finds
# its runtime in them.
function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output
        ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${ARGN} failed (${result}):\n${output}")
    endif()
    set(output "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${STAGE})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${STAGE}/prefix)
set(prefix ${STAGE}/prefix)
set(library ${prefix}/${LIBDIR}/libpolyroots.so)
foreach(file ${library} ${prefix}/include/polyroots/polyroots.h
        ${prefix}/${LIBDIR}/cmake/polyroots/polyrootsConfig.cmake
        ${prefix}/${LIBDIR}/cmake/polyroots/polyrootsConfigVersion.cmake
        ${prefix}/${LIBDIR}/pkgconfig/polyroots.pc)
    if(NOT EXISTS ${file})
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()

# The public headers include only each other and the standard library's.
file(GLOB headers ${prefix}/include/polyroots/*.h)
foreach(header ${headers})
    file(STRINGS ${header} includes REGEX "^#include \"")
    foreach(line IN LISTS includes)
        if(NOT line MATCHES "^#include \"polyroots/[a-z]+\\.h\"$")
            message(FATAL_ERROR "${header} includes more than the public headers: ${line}")
        endif()
    endforeach()
endforeach()

run(objdump -p ${library})
if(NOT output MATCHES "SONAME +libpolyroots\\.so\\.${VERSION_MAJOR}\n")
    message(FATAL_ERROR "libpolyroots.so has no SONAME libpolyroots.so.${VERSION_MAJOR}")
endif()
# Its exported code is the public functions alone, nothing of the engine or the reader, besides
# the standard library's instantiations that a build without inlining keeps.
run(nm -D -C --defined-only ${library})
string(REPLACE "\n" ";" symbols "${output}")
foreach(symbol IN LISTS symbols)
    if(NOT symbol MATCHES " [TtWw] (.*)$")
        continue()
    endif()
    set(name "${CMAKE_MATCH_1}")
    if(NOT name MATCHES "^std::"
        AND NOT name MATCHES "^polyroots::(solve|read|statusName|version)\\(")
        message(FATAL_ERROR "libpolyroots.so exports ${name}")
    endif()
endforeach()

# find_package, as a CMake project does: in the installed tree, and in the build's own package.
foreach(where "prefix;-DCMAKE_PREFIX_PATH=${prefix}" "build;-Dpolyroots_DIR=${BUILD_DIR}/lib")
    list(GET where 0 name)
    list(GET where 1 package)
    run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples -B ${STAGE}/example-${name} ${package}
        -DCMAKE_CXX_COMPILER=${CXX} "-DCMAKE_CXX_FLAGS=${CXXFLAGS}"
        "-DCMAKE_EXE_LINKER_FLAGS=${LDFLAGS}")
    run(${CMAKE_COMMAND} --build ${STAGE}/example-${name})
    run(${CMAKE_COMMAND} -DPROGRAM=${STAGE}/example-${name}/roots_example
        -P ${CMAKE_CURRENT_LIST_DIR}/checkexample.cmake)
endforeach()
# The installed one links the staged library, not the build's.
run(ldd ${STAGE}/example-prefix/roots_example)
if(NOT output MATCHES "libpolyroots\\.so\\.${VERSION_MAJOR} => ${prefix}/")
    message(FATAL_ERROR "the example does not link the staged library:\n${output}")
endif()

# pkg-config, as a makefile does.
set(ENV{PKG_CONFIG_PATH} ${prefix}/${LIBDIR}/pkgconfig)
run(pkg-config --cflags --libs polyroots)
string(STRIP "${output}" flags)
separate_arguments(flags UNIX_COMMAND "${CXXFLAGS} ${flags} ${LDFLAGS}")
run(${CXX} -std=c++17 -o ${STAGE}/roots_example_pkgconfig ${SOURCE_DIR}/examples/roots.cpp
    ${flags} -Wl,-rpath,${prefix}/${LIBDIR})
run(${CMAKE_COMMAND} -DPROGRAM=${STAGE}/roots_example_pkgconfig
    -P ${CMAKE_CURRENT_LIST_DIR}/checkexample.cmake)

# The Python module, from where cmake --install put it.
if(PYTHON)
    set(ENV{PYTHONPATH} ${prefix}/${PYTHON_DIR})
    foreach(variable IN LISTS PYTHON_ENVIRONMENT)
        string(REGEX MATCH "^([^=]+)=(.*)$" _ "${variable}")
        set(ENV{${CMAKE_MATCH_1}} "${CMAKE_MATCH_2}")
    endforeach()
    # Lines, not ';': CMake would split the argument there.
    run(${PYTHON} -c
        "import polyroots\nprint(polyroots.__file__)\nprint(polyroots.roots([1, -2, -5, 6]))")
    if(NOT output MATCHES "^${prefix}/${PYTHON_DIR}/polyroots\\."
        OR NOT output MATCHES "status complete")
        message(FATAL_ERROR "the staged Python module did not solve: ${output}")
    endif()
endif()
