// The screen-saver functions: one Saver function of the chosen style and the
// ScreenTime function that ends the saver after its time-out.
#include <string_view>

#include "generator/conditions.h"
#include "generator/emitters.h"

namespace padwright {
namespace {

// The end of the text scroll and the symbol bouncer: the screen is cleared
// when the saver has been switched off.
void EmitSaverEnd(Script& out) {
    // Starts with a brace that closes the caller's "if (Saver) {", so it may only follow a body
    // that has left exactly that block open. The clearing test stands outside that block and
    // therefore still runs when Saver is off.
    out.lines<Block{
        "    }",
        "    ",
        "    if (!Saver)",
        "        cls_oled(0);",
        "}",
        "",
    }>();
}

// Snow: random pixels, and the script name in alternating colours.
void SnowSaver(Script& out) {
    // Each call draws the pixel chosen earlier and then runs Snow to pick another. Snow_c is the
    // pixel colour, and it flips when Snow_t reaches 25000: with Snow_c at 1 the name is printed
    // in colour 0 and the following pixels are drawn in 0 as well, until the next flip brings both
    // back to 1. The else keeps one call from flipping twice. This style closes its own braces and
    // does not use EmitSaverEnd, so it has no clearing step when Saver is off.
    out.lines<Block{
        "function Saver () { ",
        "  ",
        "     if (Saver) { ",
        "        pixel_oled(Snow_x,Snow_y,Snow_c); ",
        "        combo_run(Snow);      ",
        "        Snow_t += get_rtime(); ",
        "              ",
        "        if (Snow_c && Snow_t == 25000) { ",
        "            printf(5,15,0,0,MiscString[3]); ",
        "            printf(5,30,0,0,MiscString[4]); ",
        "            Snow_t = 0; ",
        "            Snow_c = 0; ",
        "       }  ",
        "                ",
        "             else if (!Snow_c && Snow_t == 25000) { ",
        "                printf(5,15,0,1,MiscString[3]); ",
        "                printf(5,30,0,1,MiscString[4]); ",
        "                Snow_t = 0; ",
        "                Snow_c = 1; ",
        "              } ",
        "       ",
        "    } ",
        "} ",
        "",
    }>();
}

// Text scroll: five rows of the saver table sliding across.
void TextScrollSaver(Script& out) {
    // Each row draws 11 characters one at a time through buffer place 1, 7 pixels apart, so a row
    // is 77 pixels wide. With LineA at 0, the character at index 3 of the first row sits at -30 +
    // 21 = -9, still off the left edge. When TimeS is 50 the rows move: the first two go right by
    // 2, the third left by 2 and the last two right by 1. The "if (Saver)" block is left open on
    // purpose.
    out.lines<Block{
        "function Saver () {",
        "        if (Saver) { ",
        "",
        "        TimeS += get_rtime();",
        "",
        "    for(ii = 0; ii <= 10; ii++) { ",
        "        putc_oled(1,Saver_Scroll[0][ii]);",
        "        puts_oled(LineA + -30 + ii * 7, 2, 0,1,1);",
        "    }",
        "",
        "    for(jj = 0; jj <= 10; jj++) { ",
        "        putc_oled(1,Saver_Scroll[1][jj]);",
        "        puts_oled(LineA + 100 + jj * 7, 15, 0,1,1);",
        "    }",
        "    ",
        "    for(ll = 0; ll <= 10; ll++) { ",
        "        putc_oled(1,Saver_Scroll[2][ll]);",
        "        puts_oled(LineB + -50 + ll * 7, 28, 0,1,1);",
        "    }",
        "    ",
        "    for(oo = 0; oo <= 10; oo++) { ",
        "        putc_oled(1,Saver_Scroll[3][oo]);",
        "        puts_oled(LineC + 10 + oo * 7, 41, 0,1,1);",
        "    }",
        "    ",
        "    for(xx = 0; xx <= 10; xx++) { ",
        "        putc_oled(1,Saver_Scroll[4][xx]);",
        "        puts_oled(LineC + 127 + xx * 7, 53, 0,1,1);",
        "    }",
        "    ",
        "        if (TimeS == 50) {",
        "            LineA +=2;",
        "            LineB -=2;",
        "            LineC +=1;",
        "            TimeS = 0;",
        "        }",
    }>();
    // Supplies the brace for the block still open, the clearing test and the end of the function.
    EmitSaverEnd(out);
}

// Pipe flow: two pixels wandering and turning at random.
void PipeFlowSaver(Script& out) {
    // Work is done when TimeL is 30, and each such step takes 2 from Length, so a Length of 200
    // lasts 100 steps, about 3 seconds, before the screen is cleared and both pixels are placed
    // anew. XorY1 and XorY2 choose the axis each pixel moves on. A pixel turns once its timer
    // exceeds its step count: with Steps1 at 5 that is the sixth step. A random direction of 2 is
    // turned into -1 to allow backward moves, and a pixel leaving one edge comes back at the
    // opposite one, such as x 0 to 127.
    out.lines<Block{
        "function Saver () {",
        "    ",
        "    if (Saver) { ",
        "",
        "\t\tTimeL += get_rtime();",
        "\t",
        "\t\tif(TimeL == 30) {            ",
        "  \t\t\tpixel_oled(X_POS1,Y_POS1,1);",
        "        \tpixel_oled(X_POS2,Y_POS2,1);",
        "             ",
        "             \tTimerP += 1;    Length -= 1;",
        "             \tTimerE += 1;    Length -= 1;",
        "                ",
        "            \tif(XorY1)  X_POS1 +=Dir1;",
        "            \tif(XorY2)  X_POS2 +=Dir2;",
        "            \tif(!XorY1) Y_POS1 +=Dir1;",
        "            \tif(!XorY2) Y_POS2 +=Dir2;",
        " ",
        "            if(Y_POS1 < 1)   Y_POS1 = 63;",
        "            if(Y_POS2 < 1)   Y_POS2 = 63;",
        "            if(X_POS1 < 1)   X_POS1 = 127;",
        "            if(X_POS2 < 1)   X_POS2 = 127;",
        "            if(Y_POS1 > 63)  Y_POS1 = 1;",
        "            if(Y_POS2 > 63)  Y_POS2 = 1;",
        "            if(X_POS1 > 127) X_POS1 = 1;",
        "            if(X_POS2 > 127) X_POS2 = 1;",
        "    ",
        "    \tif(Length < 1) {",
        "        \tcls_oled(0);",
        "        \tY_POS2 = random(1,64);",
        "        \tY_POS1 = random(1,64);",
        "        \tX_POS1 = random(1,128);",
        "        \tX_POS2 = random(1,128);",
        "        \tSteps1 = random(5,25);",
        "        \tSteps2 = random(5,25);",
        "        \tLength = random(200,1000);",
        "    \t}",
        "    ",
        "        \tif(TimerP > Steps1) { ",
        "            \tTimerP = 0;",
        "            \tSteps1 = random(5,25);",
        "            \tXorY1 = !XorY1;",
        "            \tDir1 = random(1,3);",
        "    ",
        "           \t \t\tif(Dir1 == 2) Dir1 = -1;",
        "        \t} ",
        "",
        "\t\tif(TimerE > Steps2)    {",
        "\t\t\tTimerE = 0;",
        "            Steps2 = random(5,25);",
        "            XorY2 = !XorY2;",
        "            Dir2 = random(1,3);",
        "    ",
        "\t\t\t\tif(Dir2 == 2) Dir2 = -1;",
        "\t\t}                                    ",
        "        \tTimeL = 0;",
        "     \t}",
        " \t}   ",
        "\t",
        "\t\tif (!Saver)",
        "\t\t\tcls_oled(0);",
        "}",
        "",
    }>();
}

// Symbol bouncer: eighteen controller symbols bouncing up and down.
void SymbolBouncerSaver(Script& out) {
    // Symbol[n] is the height of symbol n, and each of the nine glyphs is drawn at two fixed
    // columns. A flag per symbol holds the direction: 0 sets it to rise, 64 sets it to fall. The
    // turning tests ask for equality, so a symbol that moves by 2 must meet the limit exactly:
    // Symbol[3] falls 64, 62, 60 down to 0, but from an odd height it would step past. Starting
    // heights and step sizes therefore have to be changed together. There is no timer here, so the
    // speed follows how often Saver is called.
    out.lines<Block{
        "function Saver () {",
        "    ",
        "    if (Saver) { ",
        "",
        "        putc_oled(1,CROSS);",
        "        puts_oled(5,Symbol[1],0,1,1);",
        "        puts_oled(35,Symbol[5],0,1,1);",
        "    ",
        "        putc_oled(1,CIRCLE);",
        "        puts_oled(14,Symbol[2],0,1,1);",
        "        puts_oled(44,Symbol[6],0,1,1);",
        "    ",
        "        putc_oled(1,SQUARE);",
        "        puts_oled(23,Symbol[3],0,1,1);    ",
        "        puts_oled(53,Symbol[7],0,1,1);",
        "    ",
        "        putc_oled(1,TRIANGLE);",
        "        puts_oled(37,Symbol[4],0,1,1);",
        "        puts_oled(61,Symbol[8],0,1,1);",
        "    ",
        "        putc_oled(1,UP);",
        "        puts_oled(49,Symbol[9],0,1,1);",
        "        puts_oled(95,Symbol[11],0,1,1);",
        "    ",
        "        putc_oled(1,DOWN);",
        "        puts_oled(30,Symbol[10],0,1,1);",
        "        puts_oled(82,Symbol[12],0,1,1);",
        "    ",
        "        putc_oled(1,LEFT);",
        "        puts_oled(67,Symbol[13],0,1,1);",
        "        puts_oled(101,Symbol[16],0,1,1);    ",
        "    ",
        "        putc_oled(1,RIGHT);",
        "        puts_oled(76,Symbol[14],0,1,1);",
        "        puts_oled(110,Symbol[17],0,1,1);",
        "    ",
        "        putc_oled(1,MENU);",
        "        puts_oled(85,Symbol[15],0,1,1);",
        "        puts_oled(119,Symbol[18],0,1,1);",
        "    ",
        "    if (Symbol[1] == 0) A1T = 1; if (A1T == 1) Symbol[1] +=2;",
        "    if (Symbol[1] == 64) A1T = 0; if (A1T == 0) Symbol[1] --;",
        "    if (Symbol[2] == 0) B1T = 1; if (B1T == 1) Symbol[2] ++;",
        "    if (Symbol[2] == 64) B1T = 0; if (B1T == 0) Symbol[2] --;",
        "    if (Symbol[3] == 0) X1T = 1; if (X1T == 1) Symbol[3] ++;",
        "    if (Symbol[3] == 64) X1T = 0; if (X1T == 0) Symbol[3] -=2;",
        "    if (Symbol[4] == 0) Y1T = 1; if (Y1T == 1) Symbol[4] ++;",
        "    if (Symbol[4] == 64) Y1T = 0; if (Y1T == 0) Symbol[4] --;",
        "    if (Symbol[5] == 0) A2T = 1; if (A2T == 1) Symbol[5] ++;",
        "    if (Symbol[5] == 64) A2T = 0; if (A2T == 0) Symbol[5] --;",
        "    if (Symbol[6] == 0) B2T = 1; if (B2T == 1) Symbol[6] ++;",
        "    if (Symbol[6] == 64) B2T = 0; if (B2T == 0) Symbol[6] --;",
        "    if (Symbol[7] == 0) X2T = 1; if (X2T == 1) Symbol[7] ++;",
        "    if (Symbol[7] == 64) X2T = 0; if (X2T == 0) Symbol[7] --;",
        "    if (Symbol[8] == 0) Y2T = 1; if (Y2T == 1) Symbol[8] ++;",
        "    if (Symbol[8] == 64) Y2T = 0; if (Y2T == 0) Symbol[8] --;",
        "    if (Symbol[9] == 0) U1T = 1; if (U1T == 1) Symbol[9] ++;",
        "    if (Symbol[9] == 64) U1T = 0; if (U1T == 0) Symbol[9] --;",
        "    if (Symbol[10] == 0) D1T = 1; if (D1T == 1) Symbol[10] ++;",
        "    if (Symbol[10] == 64) D1T = 0; if (D1T == 0) Symbol[10] --;",
        "    if (Symbol[11] == 0) U2T = 1; if (U2T == 1) Symbol[11] ++;",
        "    if (Symbol[11] == 64) U2T = 0; if (U2T == 0) Symbol[11] --;",
        "    if (Symbol[12] == 0) D2T = 1; if (D2T == 1) Symbol[12] ++;",
        "    if (Symbol[12] == 64) D2T = 0; if (D2T == 0) Symbol[12] --;",
        "    if (Symbol[13] == 0) L1T = 1; if (L1T == 1) Symbol[13] ++;",
        "    if (Symbol[13] == 64) L1T = 0; if (L1T == 0) Symbol[13] --;",
        "    if (Symbol[14] == 0) R1T = 1; if (R1T == 1) Symbol[14] ++;",
        "    if (Symbol[14] == 64) R1T = 0; if (R1T == 0) Symbol[14] --;",
        "    if (Symbol[15] == 0) M1T = 1; if (M1T == 1) Symbol[15] ++;",
        "    if (Symbol[15] == 64) M1T = 0; if (M1T == 0) Symbol[15] -=2;",
        "    if (Symbol[16] == 0) L2T = 1; if (L2T == 1) Symbol[16] ++;",
        "    if (Symbol[16] == 64) L2T = 0; if (L2T == 0) Symbol[16] -=2;",
        "    if (Symbol[17] == 0) R2T = 1; if (R2T == 1) Symbol[17] ++;    ",
        "    if (Symbol[17] == 64) R2T = 0; if (R2T == 0) Symbol[17] --;",
        "    if (Symbol[18] == 0) M2T = 1; if (M2T == 1) Symbol[18] ++;",
        "    if (Symbol[18] == 64) M2T = 0; if (M2T == 0) Symbol[18] --;",
    }>();
    // The symbol moves are inside the "if (Saver)" block, which this call closes, so the heights
    // stand still while the saver is off.
    EmitSaverEnd(out);
}

// Counts the saver's running time and stops it at the time-out.
void ScreenTimeFunction(Script& out) {
    // Clear is handled first and outside the counting block, so a request to start over works even
    // while counting is off. Passing 1000 in Ms makes a second, 60 seconds a minute, and with
    // TimeoutLimit at 2 the saver ends after about two minutes. A limit of 0 matches at once and
    // ends it on the first counted call. ScreenTime = 0 then stops the count until the boot combo
    // or a return from the menu sets it again.
    out.lines<Block{
        "function ScreenTime () { ",
        "",
        "     if (Clear) {",
        "         Ms = 0;    Sec = 0; Min = 0;",
        "         Clear = Off;",
        "     }",
        "",
        "    if (ScreenTime) { ",
        "        Ms += get_rtime(); ",
        "         ",
        "        if(Ms >= 1000) { ",
        "            Ms = 0; ",
        "             Sec +=1 ",
        "        }     ",
        "            if(Sec == 60) { ",
        "                Sec = 0; ",
        "                Min += 1; ",
        "            } ",
        "                if(Min == TimeoutLimit) { ",
        "                    Saver = 0; ",
        "                    Ms = 0; ",
        "                    Sec = 0; ",
        "                    Min = 0; ",
        "                    ScreenTime = 0; ",
        "                    cls_oled(0); ",
        "                } ",
        "    } ",
        "} ",
        "",
    }>();
}

// Ties a saver choice to the function that writes its script text, so the selection needs no
// branch per style.
struct SaverStyle {
    // Handed to SaverChosen as it stands, so the spelling must match the setting. "Snow Effect" is
    // also used where the Snow combo is written, and both places have to change together.
    std::string_view type;  // the text of the saver type choice
    // Receives only the script, so a style's text cannot vary with the settings.
    void (*emit)(Script&);
};

// Each function listed here must write a complete script function named Saver with its braces
// balanced, because nothing is added around it afterwards.
constexpr SaverStyle kSaverStyles[] = {
    {"Snow Effect", SnowSaver},
    {"Text Scroll", TextScrollSaver},
    {"Pipe Flow", PipeFlowSaver},
    {"Symbol Bouncer", SymbolBouncerSaver},
};

}  // namespace

void EmitSaverFunctions(const Settings& s, Script& out) {
    // The saver switch comes before the style: with it off, neither Saver nor ScreenTime is
    // written, whatever style is set.
    if (!s.ledScreenSaver) return;
    // The loop does not stop at a match, so the type texts must be distinct: two matches would
    // define Saver twice in the script, and no match would leave ScreenTime alone.
    for (const SaverStyle& style : kSaverStyles)
        if (SaverChosen(s, style.type)) style.emit(out);
    // Written once for whichever style was chosen, since the styles share the Saver flag that it
    // clears at the time-out.
    ScreenTimeFunction(out);
}

}  // namespace padwright
