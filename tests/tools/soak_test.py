#!/usr/bin/env python3
"""The descent of scripts/soak judges the game's blocks in use from what it read after each floor. Fed the figures of
recorded descents, with leaks laid over them, it must never fail the game as it is nor pass a leak, at any length that
the script takes."""
import importlib.machinery
import importlib.util
import itertools
import os
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
loader = importlib.machinery.SourceFileLoader("soak", os.path.join(ROOT, "scripts", "soak"))
soak = importlib.util.module_from_spec(importlib.util.spec_from_loader("soak", loader))
loader.exec_module(soak)

# The game's blocks in use between the scenes after floors 1 to 100, in MB, as `scripts/soak dev --only descent` read
# them: the crypt's warrior (seed 0), which first meets content kept at floors 43 and 49.
CRYPT = [
    9.6816, 9.7182, 9.7243, 9.7327, 9.7460, 9.8703, 9.9218, 9.9251, 9.9244, 9.9544,
    10.0033, 10.0494, 10.0520, 10.0575, 10.0712, 10.0724, 10.0747, 10.0745, 10.0764, 10.0921,
    10.0956, 10.0967, 10.0977, 10.0975, 10.0987, 10.1043, 10.1055, 10.1060, 10.1090, 10.1084,
    10.1079, 10.1084, 10.1099, 10.1088, 10.1099, 10.1112, 10.1121, 10.1128, 10.1128, 10.1155,
    10.1153, 10.1159, 10.2115, 10.2112, 10.2108, 10.2122, 10.2148, 10.2165, 10.2422, 10.2421,
    10.2400, 10.2428, 10.2405, 10.2440, 10.2431, 10.2470, 10.2473, 10.2451, 10.2430, 10.2440,
    10.2464, 10.2421, 10.2445, 10.2432, 10.2440, 10.2440, 10.2456, 10.2471, 10.2455, 10.2439,
    10.2458, 10.2462, 10.2480, 10.2522, 10.2512, 10.2537, 10.2494, 10.2505, 10.2529, 10.2500,
    10.2551, 10.2506, 10.2517, 10.2533, 10.2543, 10.2527, 10.2516, 10.2509, 10.2521, 10.2528,
    10.2584, 10.2554, 10.2541, 10.2566, 10.2561, 10.2557, 10.2559, 10.2574, 10.2568, 10.2603,
]
# The catacombs' archer (seed 1), floors 1 to 93, where the bot's time for the descent ran out.
CATACOMBS = [
    10.4057, 9.9124, 9.9263, 10.1079, 10.1198, 10.1227, 10.1302, 10.1980, 10.1987, 10.2868,
    10.2905, 10.3074, 10.3092, 10.3252, 10.3262, 10.3371, 10.3350, 10.3363, 10.3380, 10.3376,
    10.3382, 10.3401, 10.3395, 10.3408, 10.3575, 10.3611, 10.3598, 10.3602, 10.3663, 10.3617,
    10.3625, 10.3656, 10.3732, 10.3786, 10.3748, 10.3794, 10.3763, 10.3762, 10.3772, 10.3772,
    10.3798, 10.3815, 10.3810, 10.3825, 10.3866, 10.3835, 10.3856, 10.3874, 10.3861, 10.3853,
    10.3860, 10.3879, 10.3886, 10.3888, 10.3884, 10.3882, 10.3888, 10.3930, 10.3923, 10.3938,
    10.3930, 10.3895, 10.3929, 10.3908, 10.3926, 10.3927, 10.3941, 10.4018, 10.4023, 10.4063,
    10.4011, 10.4029, 10.4028, 10.4041, 10.4041, 10.4032, 10.4045, 10.4042, 10.4054, 10.4081,
    10.4064, 10.4057, 10.4045, 10.4055, 10.4051, 10.4070, 10.4073, 10.4064, 10.4106, 10.4066,
    10.4057, 10.4083, 10.4083,
]
# The crypt's descent in a build that leaked a block of 1 KB at each floor it began, never freed.
CRYPT_LEAKING = [
    9.6812, 9.7221, 9.7287, 9.7384, 9.7522, 9.8795, 9.9307, 9.9358, 9.9355, 9.9632,
    10.0151, 10.0612, 10.0627, 10.0686, 10.0833, 10.0846, 10.0890, 10.0899, 10.0927, 10.1098,
    10.1144, 10.1156, 10.1185, 10.1210, 10.1232, 10.1298, 10.1315, 10.1312, 10.1352, 10.1348,
    10.1359, 10.1379, 10.1408, 10.1407, 10.1428, 10.1448, 10.1481, 10.1494, 10.1495, 10.1541,
    10.1548, 10.1569, 10.2544, 10.2551, 10.2566, 10.2599, 10.2627, 10.2643, 10.2918, 10.2927,
    10.2916, 10.2953, 10.2941, 10.2992, 10.2992, 10.3042, 10.3041, 10.3043, 10.3032, 10.3060,
    10.3094, 10.3061, 10.3095, 10.3093, 10.3111, 10.3120, 10.3153, 10.3177, 10.3172, 10.3164,
    10.3194, 10.3207, 10.3229, 10.3282, 10.3282, 10.3285, 10.3275, 10.3296, 10.3330, 10.3310,
    10.3348, 10.3336, 10.3348, 10.3379, 10.3399, 10.3394, 10.3392, 10.3395, 10.3423, 10.3439,
    10.3506, 10.3486, 10.3482, 10.3517, 10.3523, 10.3529, 10.3539, 10.3565, 10.3569, 10.3614,
]
RECORDED = {"crypt": CRYPT, "catacombs": CATACOMBS}
LEAST = soak.WARM_FLOOR + 1  # the fewest floors that the script takes
KB = 1 / 1024


def by_floor(figures, added=lambda floor: 0.0):
    return {floor: blocks + added(floor) for floor, blocks in enumerate(figures, start=1)}


def verdicts(blocks, lengths):
    return {length: soak.held_pace(blocks, length)[0] for length in lengths}


class HeldPace(unittest.TestCase):
    def test_the_game_as_it_is_never_fails_and_is_judged_once_the_span_is_long_enough(self):
        for name, figures in RECORDED.items():
            judged = verdicts(by_floor(figures), range(LEAST, len(figures) + 1))
            for length, verdict in judged.items():
                expected = "passes" if length >= soak.FILLED_FLOOR + soak.HELD_SPAN else "unjudged"
                self.assertEqual(verdict, expected, f"{name}, {length} floors")

    def test_a_leak_never_passes(self):
        judged = verdicts(by_floor(CRYPT_LEAKING), range(LEAST, len(CRYPT_LEAKING) + 1))
        for length, verdict in judged.items():
            expected = "fails" if length >= soak.FILLED_FLOOR + soak.HELD_SPAN else "unjudged"
            self.assertEqual(verdict, expected, f"the leaking build, {length} floors")
        leaks = {
            "1 KB a floor": lambda floor: floor * KB,
            "4 KB a floor": lambda floor: 4 * floor * KB,
            "5 KB every fifth floor": lambda floor: floor // 5 * 5 * KB,
        }
        for name, figures in RECORDED.items():
            for leak, added in leaks.items():
                judged = verdicts(by_floor(figures, added), range(LEAST, len(figures) + 1))
                for length, verdict in judged.items():
                    expected = "fails" if length >= soak.FILLED_FLOOR + soak.HELD_SPAN else "unjudged"
                    self.assertEqual(verdict, expected, f"{name} with a leak of {leak}, {length} floors")

    def test_content_first_met_past_the_filled_floor_is_not_taken_for_a_leak(self):
        # One floor more that first brings content kept, of any size, at any floor of the span, or two such floors
        # that bring as much as the crypt's 43rd; and each again beside a leak of 1 KB a floor.
        placed = {f"{size:+} KB at floor {at}": lambda floor, at=at, size=size: size * KB * (floor >= at)
                  for at in range(soak.FILLED_FLOOR + 1, 101) for size in (4, 8, 12, 100, -100)}
        placed |= {f"100 KB at floors {at} and {then}":
                   lambda floor, at=at, then=then: 100 * KB * ((floor >= at) + (floor >= then))
                   for at in range(soak.FILLED_FLOOR + 1, 101, 3) for then in range(at + 1, 101, 7)}
        for (recorded, figures), (name, added) in itertools.product(RECORDED.items(), placed.items()):
            for length in range(soak.FILLED_FLOOR + soak.HELD_SPAN, len(figures) + 1, 3):
                told = f"{recorded}, {name}, {length} floors"
                self.assertEqual(soak.held_pace(by_floor(figures, added), length)[0], "passes", told)
                leaking = by_floor(figures, lambda floor: added(floor) + floor * KB)
                self.assertEqual(soak.held_pace(leaking, length)[0], "fails", f"{told}, and a leak")

    def test_a_floor_without_figures_fails(self):
        blocks = by_floor(CRYPT)
        del blocks[63]
        verdict, told = soak.held_pace(blocks, 100)
        self.assertEqual(verdict, "fails")
        self.assertIn("63", told)


class Usage(unittest.TestCase):
    def test_the_usage_states_the_rule_that_is_judged(self):
        self.assertIn(f"in a descent of {soak.FILLED_FLOOR + soak.HELD_SPAN} floors or more", soak.__doc__)
        self.assertIn(f"at most {soak.HELD_PACE:g} KB a floor from floor {soak.FILLED_FLOOR} on", soak.__doc__)


class KeptBetween(unittest.TestCase):
    def test_a_floors_own_last_line_is_read_and_its_detours_are_not(self):
        lines = [
            "floor_crypt 6: 146 s, 28 kills, level 8, health 60/60, gold 2312, 42.83 MB resident between scenes, "
            "14.01 MB of it anonymous, 9.8703 MB in blocks in use",
            "_shop 7: 6 s, 0 kills, level 8, health 60/60, gold 2312, 42.89 MB resident between scenes, 14.07 MB of "
            "it anonymous, 9.9179 MB in blocks in use",
            "floor_crypt 7: 179 s, 23 kills, level 9, health 60/60, gold 2710, 551.30 MB resident between scenes, "
            "308.79 MB of it anonymous, 9.288 MB in blocks in use, the sanitizer's shadow 36.69 MB and heap 91.07 MB",
            "floor_crypt 8: 150 s, 20 kills, level 9, health 60/60, gold 2900",
            "error: not a floor's, 1.00 MB resident between scenes, 1.00 MB of it anonymous, 1.0 MB in blocks in use",
        ]
        self.assertEqual(soak.kept_between(lines), {
            6: [42.83, 14.01, 9.8703, None, None],
            7: [551.30, 308.79, 9.288, 36.69, 91.07],
        })


if __name__ == "__main__":
    unittest.main()
