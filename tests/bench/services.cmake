# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
# Benchmark of the SOAP answer path; built, never run by CTest. Meaningful only in an
# optimised build (-DCMAKE_BUILD_TYPE=Release):
#   build/tests/bench/bench_soapresponse
find_package(benchmark QUIET)
find_package(pugixml QUIET)
if(benchmark_FOUND AND pugixml_FOUND)
    add_executable(bench_soapresponse bench_soapresponse.cpp)
    target_link_libraries(bench_soapresponse PRIVATE zelto_services pugixml::pugixml benchmark::benchmark Qt6::Core)
    target_compile_definitions(bench_soapresponse PRIVATE
        ZELTO_BENCH_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data/getproductsltd-200.xml")
endif()
