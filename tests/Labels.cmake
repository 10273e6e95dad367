# Test labels, used by the build and by ctest: every test is "quick" or "slow", and carries its kind
# (its test program, "scenario" or "program"). `ctest --preset debug -L quick` is the edit-and-check
# loop; CI runs everything. Slow: the tests that take over about a second under the sanitizers.
set(MARLUNE_SLOW_TESTS
    "^Segments\\.(AQuickPlayer|EveryOneCanBePassed)" "^LongRun\\." "^AutopilotTest\\." "^ScreenLayout\\."
    "^SoundAssets\\." "^TasksTest\\.EveryTaskOfTheTable" "^BrokenContent\\." "^SteadyAllocation\\."
    "^BackKeyTable\\." "^Lifecycle\\.HandlesHold" "^SaveLifecycle\\." "^PowerUpsTest\\.(LevelZero|ACrashFreezes)"
    "^GeneratorRun\\.SegmentsFollow" "^InterstitialPacing\\." "^BarsTest\\.EveryMessage"
    "^SettingsTest\\.MusicOff" "^scenario\\.bot/" "^scenario\\.quests/(three_days|video_fix)"
    "^scenario\\.save/restart$" "^soak\\." "^screens$" "^PhoneSize\\." "^SeaWidthTest\\."
    "^BarsTest\\.ABarAtRest")

function(marlune_label_tests kind)
    foreach(test IN LISTS ARGN)
        set(speed quick)
        foreach(pattern IN LISTS MARLUNE_SLOW_TESTS)
            if(test MATCHES "${pattern}")
                set(speed slow)
            endif()
        endforeach()
        set_tests_properties("${test}" PROPERTIES LABELS "${kind};${speed}")
    endforeach()
endfunction()
