# The installer's language for each language the program can ship: every
# language NSIS 3 has (Contrib/Language files), by its ISO 639 code, as the
# program's catalogues are named. Chinese and Brazilian Portuguese have no
# entry, as the program's catalogues are per language, not per country.
#
# In a build: include() it and call lotto_nsis_languages(). As a check, with
# the codes given: cmake -DLANGUAGES=de,fr -P nsis-languages.cmake
set(LOTTO_NSIS_NAMES
    af Afrikaans sq Albanian ar Arabic hy Armenian ast Asturian eu Basque be Belarusian
    bs Bosnian br Breton bg Bulgarian ca Catalan co Corsican hr Croatian cs Czech da Danish
    nl Dutch eo Esperanto et Estonian fa Farsi fi Finnish fr French gl Galician ka Georgian
    de German el Greek he Hebrew hi Hindi hu Hungarian is Icelandic id Indonesian ga Irish
    it Italian ja Japanese ko Korean ku Kurdish lv Latvian lt Lithuanian lb Luxembourgish
    mk Macedonian ms Malay mn Mongolian nb Norwegian nn NorwegianNynorsk ps Pashto pl Polish
    pt Portuguese ro Romanian ru Russian gd ScotsGaelic sr Serbian sk Slovak sl Slovenian
    es Spanish sv Swedish tt Tatar th Thai tr Turkish uk Ukrainian uz Uzbek vi Vietnamese
    cy Welsh)

# lotto_nsis_languages(OUT CODE...): OUT names NSIS's language of each code,
# in order; a code NSIS has no language for is a fatal error that says so.
function(lotto_nsis_languages out)
    set(names "")
    foreach(code IN LISTS ARGN)
        list(FIND LOTTO_NSIS_NAMES ${code} index)
        math(EXPR odd "${index} % 2")
        if(index LESS 0 OR odd)
            message(FATAL_ERROR "The Windows installer has no language for '${code}': NSIS has "
                                "none by that code (packaging/windows/nsis-languages.cmake)")
        endif()
        math(EXPR index "${index} + 1")
        list(GET LOTTO_NSIS_NAMES ${index} name)
        list(APPEND names ${name})
    endforeach()
    set(${out} ${names} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    string(REPLACE "," ";" codes "${LANGUAGES}")
    lotto_nsis_languages(names ${codes})
    message(STATUS "The installer's languages: ${names}")
endif()
