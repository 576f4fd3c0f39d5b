# Runs the benchmark briefly and checks the shape of its JSON: every scenario and every figure present, and each
# figure a number (JSON has no infinity or NaN, so a figure that is not finite fails the parse). The values are
# not checked: this is a test of the report, not of the speed.
#   cmake -DBENCH=path/to/tarvex-bench -P check_json.cmake
execute_process(COMMAND ${BENCH} --json --frames 5
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "tarvex-bench failed (${status}):\n${errors}")
endif()
string(JSON type ERROR_VARIABLE problem TYPE "${output}")
if(problem OR NOT type STREQUAL "OBJECT")
    message(FATAL_ERROR "tarvex-bench printed no JSON object: ${problem}\n${output}")
endif()

function(require_number json)
    string(JSON type ERROR_VARIABLE problem TYPE "${json}" ${ARGN})
    if(problem OR NOT type STREQUAL "NUMBER")
        string(REPLACE ";" "." where "${ARGN}")
        message(FATAL_ERROR "${where} is missing or not a number: ${problem}\n${json}")
    endif()
endfunction()

foreach(scenario menu menu_decks menu_shop menu_loot menu_arena menu_pass battle_40 battle_128 battle_255)
    foreach(figure update_ms_p50 update_ms_p99 frame_ms_p50 draw_calls triangles)
        require_number("${output}" ${scenario} ${figure})
    endforeach()
endforeach()
foreach(figure floor_ms peak_rss_mb start_ms start_game_s)
    require_number("${output}" ${figure})
endforeach()
