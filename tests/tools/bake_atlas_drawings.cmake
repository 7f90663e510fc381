# bake_atlas refuses a drawing that is missing, broken, has no size or takes an emoji's name,
# naming the drawing and its file; a sound one lands in the atlas at two pixels per point.
#   cmake -DBAKE=exe -DRSVG=rsvg-convert -DFONT=emoji.ttf -DDIR=scratch -P bake_atlas_drawings.cmake
cmake_policy(VERSION 3.20)
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR}/art)
file(WRITE ${DIR}/pictures.json "{\"cart\": \"🛒\"}")
file(WRITE ${DIR}/art/good.svg
     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\"><rect width=\"40\" height=\"30\" fill=\"red\"/></svg>")
file(WRITE ${DIR}/art/broken.svg "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\"><rect")
file(WRITE ${DIR}/art/unsized.svg
     "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 40 30\"><rect width=\"40\" height=\"30\"/></svg>")
file(WRITE ${DIR}/art/empty.svg "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\"></svg>")

# name, drawings.json, what the error must say ("" for a bake that must succeed)
set(cases
    "missing|{\"shelf\": \"art/nothing.svg\"}|drawing \"shelf\" (${DIR}/art/nothing.svg): no such file"
    "broken|{\"shelf\": \"art/broken.svg\"}|drawing \"shelf\" (${DIR}/art/broken.svg): rsvg-convert cannot draw it"
    "unsized|{\"shelf\": \"art/unsized.svg\"}|needs a width and a height in layout points"
    "empty|{\"shelf\": \"art/empty.svg\"}|drawing \"shelf\" (${DIR}/art/empty.svg): draws nothing"
    "clash|{\"cart\": \"art/good.svg\"}|picture \"cart\" is also an emoji"
    "good|{\"shelf\": \"art/good.svg\"}|")
set(failed 0)
foreach(c IN LISTS cases)
    string(REPLACE "|" ";" parts "${c}")
    list(GET parts 0 name)
    list(GET parts 1 list)
    list(GET parts 2 expected)
    file(WRITE ${DIR}/drawings.json "${list}")
    execute_process(COMMAND ${BAKE} ${DIR}/pictures.json ${DIR}/out-${name} --emoji-font ${FONT}
                            --drawings ${DIR}/drawings.json --rsvg ${RSVG}
                    RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
    if(expected STREQUAL "")
        file(READ ${DIR}/out-${name}/atlas.json index)
        string(JSON w GET "${index}" pictures shelf w)
        string(JSON h GET "${index}" pictures shelf h)
        if(NOT rc EQUAL 0 OR NOT w EQUAL 80 OR NOT h EQUAL 60)
            message(SEND_ERROR "${name}: exit ${rc}, shelf ${w}x${h} (want 80x60): ${err}")
        endif()
    else()
        string(FIND "${err}" "${expected}" at)
        if(rc EQUAL 0 OR at EQUAL -1)
            message(SEND_ERROR "${name}: exit ${rc}, want an error with \"${expected}\", got: ${err}")
        endif()
    endif()
endforeach()
