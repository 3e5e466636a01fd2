set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

# Adds the target all_verify_interface_header_sets, which compiles each public header alone.
set(CMAKE_VERIFY_INTERFACE_HEADER_SETS ON)

# A host finds its data beside the folder that holds it.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)

add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wold-style-cast -Wnon-virtual-dtor)

# Assertions name their file relative to the source tree.
add_compile_options(-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)

# Lets a library inline its own exported functions, which nobody replaces from outside.
add_compile_options(-fno-semantic-interposition)

if(TARVEL_SANITIZE)
    set(sanitizers -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
    add_compile_options(${sanitizers} -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(${sanitizers})
    # Debian's AngelScript keeps the type information of its interfaces to itself, so the check of the dynamic type
    # fails on every call through them. Sources that call AngelScript leave that one check out.
    set(TARVEL_ANGELSCRIPT_CALLER_OPTIONS -fno-sanitize=vptr)
endif()

if(TARVEL_BUILD_FUZZERS)
    add_compile_options(-fsanitize=fuzzer-no-link)
    add_link_options(-fsanitize=fuzzer-no-link)
endif()
